#pragma once

#include "platform/core/component.h"

namespace frente {

// Paints the image element on its object the light green of the game's bars.
class cambiarColorBarra : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace frente
