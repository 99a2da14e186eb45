/*
 * Shows a toast by running one coroutine that fades the label in, holds it and fades it out,
 * counting frame time.
 */
#include "shell/toast_message.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace frente {

namespace {
constexpr float kFadeSeconds = 0.5f;
}

void toastMessage::showToast(const std::string& s) {
  showToast(s, 2);
}

void toastMessage::showToast(const std::string& text, int duration) {
  // The only null check on the label; fade() uses it unchecked.
  if (txt) StartCoroutine(fade(text, duration));
}

// The text is taken by value because the coroutine outlives the caller's string.
engine::Routine toastMessage::fade(std::string text, int duration) {
  txt->text = std::move(text);
  txt->setEnabled(true);
  for (float counter = 0; counter < kFadeSeconds;) {
    counter += engine::Time::deltaTime();
    // At 0.25 seconds the alpha is 0.5; the cap keeps a long last frame from passing 1.
    txt->color = engine::Color::black().withAlpha(std::min(counter / kFadeSeconds, 1.f));
    co_await engine::nextFrame();
  }
  // A duration of zero or less skips the hold.
  for (float counter = 0; counter < static_cast<float>(duration);) {
    counter += engine::Time::deltaTime();
    co_await engine::nextFrame();
  }
  for (float counter = 0; counter < kFadeSeconds;) {
    counter += engine::Time::deltaTime();
    txt->color = engine::Color::black().withAlpha(1 - std::min(counter / kFadeSeconds, 1.f));
    co_await engine::nextFrame();
  }
  txt->setEnabled(false);
  txt->color = engine::Color::white();
}

}  // namespace frente
