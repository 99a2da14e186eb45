#pragma once

#include "platform/core/event.h"

namespace engine {

// The phone's back key (Esc on the desktop, `key back` in a scenario).
class BackKey {
 public:
  static Event<>& pressed();
  static void reset();
};

}  // namespace engine
