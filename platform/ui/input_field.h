#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace engine {

class Text;
class GameObject;

// A single-line text box. The UI input sends it the player's typing while it has the focus;
// `textComponent` shows the text, `placeholder` shows while it is empty.
class InputField : public Component {
 public:
  Text* textComponent = nullptr;
  GameObject* placeholder = nullptr;
  size_t characterLimit = 48;  // in characters, not bytes
  std::function<void(const std::string&)> onSubmit;

  const std::string& text() const { return text_; }
  // Whatever sets the text, the limit holds: the rest is cut at a whole character.
  void setText(std::string_view text);
  bool focused() const { return focused_; }
  void setFocused(bool focused);

  // Typed characters (UTF-8); the limit cuts at a whole character.
  void insert(std::string_view typed);
  void backspace();
  void submit();

  void Update() override;

 private:
  void append(std::string_view typed);
  void refresh();
  std::string text_;
  bool focused_ = false;
  double blinkStart_ = 0;
};

}  // namespace engine
