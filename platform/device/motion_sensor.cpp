/*
 * Holds the switch and the latest gravity reading in file-wide state shared by the static methods;
 * the ClassState callback puts both back to their defaults.
 */
#include "platform/device/motion_sensor.h"

#include "platform/core/class_state.h"

namespace engine {
namespace {

bool enabled_ = false;
Vector3 gravity_{};
const ClassState resetSensor{[] {
  enabled_ = false;
  gravity_ = {};
}};

}  // namespace

void MotionSensor::setEnabled(bool on) {
  enabled_ = on;
}
bool MotionSensor::enabled() {
  return enabled_;
}
Vector3 MotionSensor::gravity() {
  // Readings are stored even while off, so the latest one shows on enabling.
  return enabled_ ? gravity_ : Vector3{};
}
void MotionSensor::setGravity(Vector3 g) {
  gravity_ = g;
}

}  // namespace engine
