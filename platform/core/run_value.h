#pragma once

#include "platform/core/class_state.h"

namespace engine {

// One value of type T for the whole app run, such as the build settings of a component; every
// run starts from T's defaults.
template <class T>
T& runValue() {
  static T value;
  static const ClassState reset{[] { value = T{}; }};
  return value;
}

}  // namespace engine
