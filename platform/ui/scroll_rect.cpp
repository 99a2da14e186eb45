/*
 * Scrolls by moving the content's anchored y between 0 and the height by which it exceeds the
 * viewport. A drag leaves behind a velocity in units per second, which Update plays out as a glide
 * once the drag has ended.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace engine {

float ScrollRect::maxOffset() const {
  if (!content) return 0;
  return std::max(0.f, content->rect().size().y - rectTransform().size().y);
}

void ScrollRect::clamp() {
  if (!content) return;
  float& y = content->rect().anchoredPosition.y;
  y = std::clamp(y, 0.f, maxOffset());
}

void ScrollRect::beginDrag(Vector2 point) {
  dragging_ = true;
  last_ = point;
  velocity_ = 0;
}

void ScrollRect::drag(Vector2 point) {
  if (!dragging_ || !content || !vertical) return;
  float dy = point.y - last_.y;
  last_ = point;
  content->rect().anchoredPosition.y += dy;
  // The floor keeps a zero or tiny frame time from giving an infinite or huge velocity.
  float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
  velocity_ = dy / dt;
  clamp();
}

void ScrollRect::endDrag() {
  dragging_ = false;
}

void ScrollRect::scrollBy(float units) {
  if (!content || !vertical) return;
  content->rect().anchoredPosition.y += units;
  clamp();
}

void ScrollRect::Update() {
  if (!content) return;
  if (!dragging_ && std::abs(velocity_) > 1) {
    float dt = Time::unscaledDeltaTime();
    content->rect().anchoredPosition.y += velocity_ * dt;
    // Raising to dt makes the decay independent of the frame rate: 1000 falls to 135 after one
    // second, however many frames that took.
    velocity_ *= std::pow(0.135f, dt);  // gentle glide that settles within a second or so
  } else if (!dragging_) {
    velocity_ = 0;
  }
  // Runs even when nothing moves, since the content or viewport may have changed size.
  clamp();
}

}  // namespace engine
