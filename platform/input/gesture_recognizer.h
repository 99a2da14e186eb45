#pragma once

#include <functional>

#include "platform/input/pointer_event.h"

namespace engine {

enum class GestureState { Possible, Began, Executing, Ended, Failed };

// Watches touches that reach the gestures (see Gestures) and reports its state changes.
class GestureRecognizer {
 public:
  virtual ~GestureRecognizer() = default;
  GestureState State() const { return state_; }
  std::function<void(GestureRecognizer&)> StateUpdated;

  virtual void process(const PointerEvent& event) = 0;

 protected:
  void setState(GestureState state);

 private:
  GestureState state_ = GestureState::Possible;
};

}  // namespace engine
