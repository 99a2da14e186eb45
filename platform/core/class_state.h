#pragma once

#include <functional>

namespace engine {

// Class-level (static) fields register how to go back to their initial value; every app run
// starts by resetting them all, so one process can launch, quit and relaunch the game.
class ClassState {
 public:
  explicit ClassState(std::function<void()> reset);
  static void resetAll();
};

}  // namespace engine
