/*
 * Turns pointer, typing and wheel events into calls on the UI element under them. A press is
 * hit-tested once, and what is found at or above the hit object is kept for the rest of the touch;
 * moves and the release go there without a new search, except that a button checks again on
 * release. These pointers own nothing: the world's destroy signal clears those inside a freed
 * object, and pointer and typing events first drop those that have gone inactive.
 */
#include "platform/ui/ui_input.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/input/gestures.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"

namespace engine {
namespace {

constexpr float kDragStart = 12;  // canvas units a finger moves before a press becomes a drag

// The search starts at the object itself, so the nearest match wins; a null start gives null, so a
// missed raycast can be passed straight in.
template <class T>
T* upwards(GameObject* o) {
  for (; o; o = o->parent())
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

GameObject* objectWith(PointerTarget* target) {
  auto* component = dynamic_cast<Component*>(target);
  return component ? &component->gameObject() : nullptr;
}

// An object counts as within itself, and a null `o` is within nothing.
bool within(GameObject* o, GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Forgets an element that is about to be freed along with `gone`.
template <class T>
void dropIfWithin(T*& element, GameObject& gone) {
  if (element && within(&element->gameObject(), &gone)) element = nullptr;
}

// An element switched off (or marked for destruction) since the last event takes no more input.
template <class T>
void dropIfInactive(T*& element) {
  if (element && !element->gameObject().activeInHierarchy()) element = nullptr;
}

// Walks parents before children and lets each later match overwrite `hit`, so the one drawn last
// wins.
void hitTest(GameObject& o, Vector2 p, const Rect* clip, GameObject*& hit) {
  if (!o.activeSelf() || o.destroyed()) return;
  const Rect& r = o.rect().worldRect;
  bool inClip = !clip || clip->contains(p);
  if (inClip && r.contains(p)) {
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->enabled() && g->raycastTarget) hit = &o;
    }
  }
  Rect maskRect;
  const Rect* childClip = clip;
  if (o.GetComponent<RectMask>()) {
    maskRect = r;
    childClip = &maskRect;
    // The children get this mask in place of the outer clip, not the overlap of both, so a point
    // outside the outer clip has to stop here.
    if (clip && !clip->contains(p)) return;
  }
  // Reached even when the point misses this object's own rectangle, because children may extend
  // beyond it.
  for (auto& child : o.children()) hitTest(*child, p, childClip, hit);
}

// Buttons, text boxes and scroll views keep their touches from the gestures.
bool pressable(GameObject* element) {
  for (GameObject* o = element; o; o = o->parent())
    if (o->GetComponent<Button>() || o->GetComponent<InputField>() || o->GetComponent<ScrollRect>())
      return true;
  return false;
}

}  // namespace

UiInput::UiInput(World& world)
    : world_(world), destroyed_(world.objectDestroyed.subscribe([this](GameObject& gone) {
        dropIfWithin(pressed_, gone);
        dropIfWithin(scroller_, gone);
        dropIfWithin(slider_, gone);
        dropIfWithin(focused_, gone);
        if (within(pointerTarget_, &gone)) pointerTarget_ = nullptr;
      })) {
  Gestures::setDefaultCapture(pressable);
}

void UiInput::dropUnusable() {
  dropIfInactive(pressed_);
  dropIfInactive(scroller_);
  dropIfInactive(slider_);
  dropIfInactive(focused_);
  if (pointerTarget_ && !pointerTarget_->activeInHierarchy()) pointerTarget_ = nullptr;
}

// The persistent root comes second, so its objects win over the scene's, as they are drawn on top.
GameObject* UiInput::raycast(Vector2 point) const {
  GameObject* hit = nullptr;
  for (GameObject* root : {&world_.sceneRoot(), &world_.persistentRoot()})
    for (auto& child : root->children()) hitTest(*child, point, nullptr, hit);
  return hit;
}

// Clears the pointers without calling the elements; `downAt_` can stay, since the next ordinary
// press sets it.
void UiInput::forget() {
  pressed_ = nullptr;
  scroller_ = nullptr;
  slider_ = nullptr;
  focused_ = nullptr;
  pointerTarget_ = nullptr;
  dragging_ = false;
}

void UiInput::pointer(const PointerEvent& e) {
  dropUnusable();
  using Phase = PointerEvent::Phase;
  if (e.phase == Phase::Down) {
    GameObject* hit = raycast(e.position);
    // A PointerTarget at or above the hit takes the whole touch: the gestures and the other
    // elements get none of it.
    if (auto* target = upwards<PointerTarget>(hit)) {
      if (focused_) focused_->setFocused(false);
      focused_ = nullptr;
      pressed_ = nullptr;
      scroller_ = nullptr;
      pointerTarget_ = objectWith(target);
      target->pointer(e);
      return;
    }
    pointerTarget_ = nullptr;
    pressed_ = upwards<Button>(hit);
    scroller_ = upwards<ScrollRect>(hit);
    slider_ = upwards<Slider>(hit);
    if (slider_) slider_->press(e.position);
    dragging_ = false;
    downAt_ = e.position;
    if (pressed_) pressed_->setHeld(true);
    InputField* field = upwards<InputField>(hit);
    // Pressing the focused box again keeps its focus; pressing anything else, or nothing, ends it.
    if (focused_ && focused_ != field) focused_->setFocused(false);
    focused_ = field;
    if (focused_) focused_->setFocused(true);
    Gestures::dispatch(e, hit);
    return;
  }
  if (pointerTarget_) {
    if (auto* target = pointerTarget_->GetComponent<PointerTarget>()) target->pointer(e);
    if (e.phase == Phase::Up) pointerTarget_ = nullptr;
    return;
  }
  Gestures::dispatch(e, nullptr);
  if (slider_) {
    // A slider keeps the finger: no scrolling or pressing under it.
    if (e.phase == Phase::Up) {
      slider_->release(e.position);
      slider_ = nullptr;
    } else {
      slider_->drag(e.position);
    }
    return;
  }
  float moved = std::hypot(e.position.x - downAt_.x, e.position.y - downAt_.y);
  // Distance is straight from the press point: 6 across and 8 down is 10, still a press; 9 and 12
  // is 15, a drag. Letting go of the button here keeps the release from firing it.
  if (scroller_ && !dragging_ && moved > kDragStart) {
    dragging_ = true;
    scroller_->beginDrag(e.position);
    if (pressed_) pressed_->setHeld(false);
    pressed_ = nullptr;
  }
  if (dragging_ && scroller_) scroller_->drag(e.position);
  if (e.phase == Phase::Up) {
    if (dragging_ && scroller_) scroller_->endDrag();
    if (pressed_) {
      pressed_->setHeld(false);
      // With no drag begun, the finger may wander; the button fires only if the release lands on
      // it or on something inside it.
      if (within(raycast(e.position), &pressed_->gameObject())) pressed_->Press();
    }
    pressed_ = nullptr;
    scroller_ = nullptr;
    dragging_ = false;
  }
}

void UiInput::text(std::string_view typed) {
  dropIfInactive(focused_);
  if (focused_) focused_->insert(typed);
}

void UiInput::backspace() {
  dropIfInactive(focused_);
  if (focused_) focused_->backspace();
}

void UiInput::submit() {
  dropIfInactive(focused_);
  if (focused_) focused_->submit();
}

void UiInput::scroll(Vector2 at, float units) {
  GameObject* hit = raycast(at);
  // A PointerTarget is preferred even when a scroll view is nearer to the hit object.
  if (auto* target = upwards<PointerTarget>(hit)) {
    target->scrolled(at, units);
  } else if (auto* s = upwards<ScrollRect>(hit)) {
    s->scrollBy(units);
  }
}

}  // namespace engine
