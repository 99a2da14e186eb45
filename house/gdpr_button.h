#pragma once

#include "platform/core/component.h"

namespace frente {

// On the menu's ad-settings button: outside the consent countries the button goes away.
class GDPRButton : public engine::Component {
 public:
  void Start() override;
};

}  // namespace frente
