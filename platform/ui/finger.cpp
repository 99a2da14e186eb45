#include "platform/ui/finger.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_input.h"

namespace engine {
namespace {

bool within(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The outermost object around `touched` that does not hold `element`. Over a screen from
// another tree (what survives screen loads), the one that holds it all says little: the
// object just inside it is named instead.
GameObject& coverOf(GameObject& touched, const GameObject& element) {
  std::vector<GameObject*> path;  // from the touched object up to its root
  for (GameObject* o = &touched; o; o = o->parent()) path.push_back(o);
  for (size_t i = 0; i + 1 < path.size(); ++i)
    if (within(&element, path[i + 1])) return *path[i];
  return *path[path.size() >= 3 ? path.size() - 3 : 0];
}

}  // namespace

FingerTouch touchCentre(const UiInput& ui, GameObject& element) {
  const Rect& r = element.rect().worldRect;
  FingerTouch touch;
  touch.at = {r.x + r.width / 2, r.y + r.height / 2};
  touch.touched = ui.raycast(touch.at);
  touch.reaches = within(touch.touched, &element);
  if (touch.touched && !touch.reaches) touch.cover = coverOf(*touch.touched, element).name();
  return touch;
}

void touchAndLift(UiInput& ui, const FingerTouch& touch, int finger, double now) {
  ui.pointer({PointerEvent::Phase::Down, finger, touch.at, now});
  ui.pointer({PointerEvent::Phase::Up, finger, touch.at, now});
}

FingerTap tapButton(World& world, UiInput& ui, const std::string& name, int finger, double now) {
  std::vector<Button*> buttons;
  world.forEachActive([&](GameObject& o) {
    if (o.name() == name)
      if (auto* b = o.GetComponent<Button>()) buttons.push_back(b);
  });
  FingerTap tap;
  if (buttons.empty()) return tap;
  Button* button = buttons.front();
  FingerTouch touch = touchCentre(ui, button->gameObject());
  for (Button* b : buttons) {
    FingerTouch t = touchCentre(ui, b->gameObject());
    if (t.reaches) {
      button = b;
      touch = t;
      break;
    }
  }
  if (!button->interactable || !button->isActiveAndEnabled()) {
    tap.outcome = FingerTap::Outcome::Disabled;
    return tap;
  }
  // Whatever lies there takes the touch, as it would take a finger's.
  touchAndLift(ui, touch, finger, now);
  tap.outcome = touch.reaches ? FingerTap::Outcome::Pressed : FingerTap::Outcome::Unreached;
  tap.touch = touch;
  return tap;
}

}  // namespace engine
