/*
 * Maps a touch's x within the world rectangle to a value from 0 to 1 and reports it; drag and
 * release count only after a press.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

void Slider::setFrom(Vector2 point) {
  const Rect& r = rectTransform().worldRect;
  value = r.width > 0 ? std::clamp((point.x - r.x) / r.width, 0.f, 1.f) : 0.f;
  if (onMove) onMove(value);
}

void Slider::press(Vector2 point) {
  held_ = true;
  setFrom(point);
}

void Slider::drag(Vector2 point) {
  if (held_) setFrom(point);
}

void Slider::release(Vector2 point) {
  if (!held_) return;
  setFrom(point);
  // Cleared before the callback, so held() is already false inside onRelease.
  held_ = false;
  if (onRelease) onRelease(value);
}

}  // namespace engine
