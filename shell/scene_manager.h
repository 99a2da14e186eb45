#pragma once

#include "platform/core/component.h"

namespace frente {

// Button actions that switch screens, and the banner buttons.
class sceneManager : public engine::Component {
 public:
  void startPressed();
  void goToSplash();
  // The banner of banner placement 0, and hiding the banners of every network.
  void ponerBanner();
  void quitarBanner();
};

}  // namespace frente
