#pragma once

#include "platform/core/vec.h"

namespace engine {

// The phone's gravity sensor, in g, device coordinates: z is +1 with the screen facing the
// floor and -1 facing the ceiling. It reads nothing until switched on. The backend feeds it
// (arrow keys on the desktop, the scenario in headless runs).
class MotionSensor {
 public:
  static void setEnabled(bool on);
  static bool enabled();
  static Vector3 gravity();
  static void setGravity(Vector3 g);
};

}  // namespace engine
