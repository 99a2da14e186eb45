#pragma once

#include "platform/core/vec.h"

namespace engine {

// One finger (or the mouse) going down, moving or lifting, in canvas units.
struct PointerEvent {
  enum class Phase { Down, Move, Up };
  Phase phase = Phase::Down;
  int id = 0;
  Vector2 position{};
  double time = 0;  // unscaled seconds
};

}  // namespace engine
