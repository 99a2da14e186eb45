#pragma once

#include "platform/input/pointer_event.h"

namespace engine {

// An element that takes raw touches itself (a web page), instead of the buttons and gestures:
// a press that starts on it sends it the rest of that touch, and the wheel over it scrolls it.
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void pointer(const PointerEvent& event) = 0;
  // Wheel or two-finger scrolling by `units` canvas units, positive towards the page's end.
  virtual void scrolled(Vector2 at, float units) = 0;
};

}  // namespace engine
