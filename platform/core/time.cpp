/*
 * Advances the frame clocks together, applying timeScale to game time alone, and hands ClassState
 * a callback that resets them.
 */
#include "platform/core/time.h"

#include "platform/core/class_state.h"

namespace engine {

void Time::beginFrame(double unscaledDelta) {
  delta_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  time_ += unscaledDelta * timeScale;
  ++frame_;
}

namespace {
const ClassState resetTime{[] { Time::reset(); }};
}

void Time::reset() {
  timeScale = 1.0;
  delta_ = time_ = unscaledTime_ = 0;
  frame_ = 0;
}

}  // namespace engine
