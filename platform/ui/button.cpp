/*
 * Runs the click actions on a press and rewrites the graphic's tint on each update.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

void Button::setHeld(bool held) {
  held_ = held;
}

void Button::Update() {
  if (!targetGraphic) return;
  // Tested before held_, so a button disabled while held fades instead of darkening.
  if (!interactable)
    targetGraphic->tint = {0.75f, 0.75f, 0.75f, 0.5f};
  else if (held_)
    targetGraphic->tint = {0.8f, 0.8f, 0.8f, 1};
  else
    targetGraphic->tint = Color::white();
}

}  // namespace engine
