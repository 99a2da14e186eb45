#pragma once

#include <string_view>

#include "platform/core/event.h"
#include "platform/input/pointer_event.h"

namespace engine {

class Button;
class GameObject;
class InputField;
class ScrollRect;
class Slider;
class World;

// Routes touches to the element under them (buttons, text boxes, scroll views) and to the
// gestures, and typing to the focused text box. Works on the rectangles of the last drawn frame.
class UiInput {
 public:
  explicit UiInput(World& world);

  void pointer(const PointerEvent& event);
  void text(std::string_view typed);
  void backspace();
  void submit();
  void scroll(Vector2 at, float units);

  GameObject* raycast(Vector2 point) const;
  InputField* focused() const { return focused_; }
  void forget();  // the screen changed: drop pointers into it

 private:
  void dropUnusable();

  World& world_;
  Subscription destroyed_;
  // The object whose PointerTarget takes the touch under way, if any.
  GameObject* pointerTarget_ = nullptr;
  Button* pressed_ = nullptr;
  ScrollRect* scroller_ = nullptr;
  Slider* slider_ = nullptr;
  InputField* focused_ = nullptr;
  bool dragging_ = false;
  Vector2 downAt_{};
};

}  // namespace engine
