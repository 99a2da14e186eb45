#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/input/gesture_recognizer.h"

namespace engine {

class GameObject;

// The screen's gesture recogniser: every touch that the element under it does not keep goes to
// each registered recogniser. The capture rule decides per touch: true keeps the touch from the
// gestures, false lets it through, no answer leaves it to the default capture, which the UI
// input installs (its pressable elements keep their touches); without one, every touch reaches
// the gestures.
class Gestures {
 public:
  using CaptureRule = std::function<std::optional<bool>(GameObject* element)>;

  static void add(const std::shared_ptr<GestureRecognizer>& recognizer);
  static void remove(const GestureRecognizer* recognizer);
  static void setCaptureRule(CaptureRule rule);
  static void setDefaultCapture(std::function<bool(GameObject* element)> keeps);
  static bool keepsTouch(GameObject* element);

  // From the UI input, with the topmost element under a new touch.
  static void dispatch(const PointerEvent& event, GameObject* elementUnderTouch);
  static void reset();
};

}  // namespace engine
