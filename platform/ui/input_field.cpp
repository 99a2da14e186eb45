/*
 * Holds a text box's UTF-8 text and mirrors it into the label and the placeholder. setText and
 * insert both go through append, which enforces the limit, and then refresh, which Update also
 * calls so that the caret blinks.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/utf8.h"
#include "platform/ui/text.h"

namespace engine {

void InputField::setText(std::string_view text) {
  text_.clear();
  append(text);
  refresh();
}

void InputField::setFocused(bool focused) {
  focused_ = focused;
  blinkStart_ = Time::unscaledTime();
  refresh();
}

void InputField::insert(std::string_view typed) {
  append(typed);
  blinkStart_ = Time::unscaledTime();
  refresh();
}

void InputField::append(std::string_view typed) {
  size_t have = utf8::count(text_);
  size_t i = 0;
  while (i < typed.size() && have < characterLimit) {
    // A lead byte and its continuation bytes count as one character, so the three bytes of a euro
    // sign go in together or not at all.
    size_t len = 1;
    while (i + len < typed.size() && utf8::continuation(static_cast<unsigned char>(typed[i + len])))
      ++len;
    // Line breaks are dropped and do not use up the limit.
    if (typed[i] != '\n' && typed[i] != '\r') {
      text_.append(typed.substr(i, len));
      ++have;
    }
    i += len;
  }
}

void InputField::backspace() {
  if (text_.empty()) return;
  // Steps back to the last character's lead byte, so a two-byte letter is removed whole.
  size_t end = text_.size() - 1;
  while (end > 0 && utf8::continuation(static_cast<unsigned char>(text_[end]))) --end;
  text_.erase(end);
  refresh();
}

void InputField::submit() {
  if (onSubmit) onSubmit(text_);
}

void InputField::refresh() {
  // The caret shows for the first half of each second since blinkStart_, so it is visible right
  // after focusing or typing. It is added to the label only, not to text_.
  bool caret = focused_ && std::fmod(Time::unscaledTime() - blinkStart_, 1.0) < 0.5;
  if (textComponent) textComponent->text = text_ + (caret ? "|" : "");
  if (placeholder) placeholder->SetActive(text_.empty() && !focused_);
}

void InputField::Update() {
  refresh();
}

}  // namespace engine
