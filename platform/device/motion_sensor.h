#pragma once

#include "platform/core/vec.h"

namespace engine {

// The phone's gravity sensor, in g, device coordinates: z is +1 with the screen facing the
// floor and -1 facing the ceiling. It reads nothing until switched on. The backend feeds it
// (arrow keys on the desktop, the scenario in headless runs).
class MotionSensor {
 public:
  static void setEnabled(bool on) { enabled_ = on; }
  static bool enabled() { return enabled_; }
  static Vector3 gravity() { return enabled_ ? gravity_ : Vector3{}; }
  static void setGravity(Vector3 g) { gravity_ = g; }
  static void reset() {
    enabled_ = false;
    gravity_ = {};
  }

 private:
  static inline bool enabled_ = false;
  static inline Vector3 gravity_{};
};

}  // namespace engine
