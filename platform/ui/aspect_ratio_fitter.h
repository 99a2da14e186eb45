#pragma once

#include "platform/core/component.h"

namespace engine {

// Keeps its rectangle at a width-to-height ratio, as the layout pass runs.
class AspectRatioFitter : public Component {
 public:
  enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  Mode aspectMode = Mode::None;
  float aspectRatio = 1;

  void apply();
};

}  // namespace engine
