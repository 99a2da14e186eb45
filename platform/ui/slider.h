#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/vec.h"

namespace engine {

// A horizontal bar the finger sets a value on, from 0 at its left end to 1 at its right: a
// press sets the value where it lands, a drag follows the finger. `onMove` hears every change
// the finger makes, `onRelease` the value when it lifts.
class Slider : public Component {
 public:
  float value = 0;
  std::function<void(float)> onMove;
  std::function<void(float)> onRelease;

  void press(Vector2 point);
  void drag(Vector2 point);
  void release(Vector2 point);
  bool held() const { return held_; }

 private:
  void setFrom(Vector2 point);
  bool held_ = false;
};

}  // namespace engine
