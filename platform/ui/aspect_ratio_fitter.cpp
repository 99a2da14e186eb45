/*
 * Resizes the rectangle through sizeDelta to reach the wanted ratio, from one of its own sides or
 * from the parent's size.
 */
#include "platform/ui/aspect_ratio_fitter.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

void AspectRatioFitter::apply() {
  if (!enabled() || aspectRatio <= 0) return;
  RectTransform& rt = rectTransform();
  Vector2 size = rt.size();
  switch (aspectMode) {
    case Mode::None:
      return;
    case Mode::WidthControlsHeight:
      // Adds the missing height: 200x50 at ratio 2 needs 100, so 50 is added.
      rt.sizeDelta.y += size.x / aspectRatio - size.y;
      return;
    case Mode::HeightControlsWidth:
      rt.sizeDelta.x += size.y * aspectRatio - size.x;
      return;
    case Mode::FitInParent:
    case Mode::EnvelopeParent: {
      GameObject* parent = gameObject().parent();
      if (!parent) return;
      Vector2 ps = parent->rect().size();
      if (ps.y <= 0) return;
      // A 200x100 parent at ratio 1 gives 100x100 when fitting and 200x200 when enveloping.
      bool widthBound = (ps.x / ps.y > aspectRatio) == (aspectMode == Mode::EnvelopeParent);
      Vector2 want =
          widthBound ? Vector2{ps.x, ps.x / aspectRatio} : Vector2{ps.y * aspectRatio, ps.y};
      rt.anchorMin = {0, 0};
      rt.anchorMax = {1, 1};
      rt.anchoredPosition = {};
      rt.sizeDelta = want - ps;
      return;
    }
  }
}

}  // namespace engine
