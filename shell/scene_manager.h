#pragma once

#include "platform/core/component.h"

namespace frente {

// Button actions that switch screens.
class sceneManager : public engine::Component {
 public:
  void startPressed();
  void goToSplash();
};

}  // namespace frente
