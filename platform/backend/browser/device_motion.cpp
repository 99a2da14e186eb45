#include "platform/backend/browser/device_motion.h"

#include <emscripten/html5.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/device/motion_sensor.h"

namespace engine {
namespace {

constexpr double kStandardGravity = 9.80665;

bool heard = false;

// The browser's axes are the screen's (x to the right, y up, z out of the screen) and it reports
// what holds the phone up against gravity: lying screen-up, z = +9.8. The game reads gravity
// itself, in g, so screen to the floor is z = +1.
EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* event, void*) {
  // A browser without the reading leaves it out (NaN here) or sends nulls (zeros here); this
  // emscripten never fills in supportedFields. A real sensor never reads exactly nothing.
  const double x = event->accelerationIncludingGravityX, y = event->accelerationIncludingGravityY,
               z = event->accelerationIncludingGravityZ;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return EM_FALSE;
  if (x == 0 && y == 0 && z == 0) return EM_FALSE;
  if (!heard) {
    heard = true;
    Log::write("Motion sensor: the browser reports the phone's tilt");
  }
  MotionSensor::setGravity({static_cast<float>(-x / kStandardGravity),
                            static_cast<float>(-y / kStandardGravity),
                            static_cast<float>(-z / kStandardGravity)});
  return EM_FALSE;
}

}  // namespace

DeviceMotion::DeviceMotion() {
  EMSCRIPTEN_RESULT result = emscripten_set_devicemotion_callback(nullptr, EM_FALSE, onMotion);
  if (result != EMSCRIPTEN_RESULT_SUCCESS) {
    Log::warning("Motion sensor: this browser has none (" + std::to_string(result) +
                 "): swipe to answer");
  }
}

DeviceMotion::~DeviceMotion() {
  emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
}

}  // namespace engine
