#pragma once

#include "platform/core/component.h"

namespace frente {

// Asks the networks for a rewarded video once per load of its screen, as soon as the ad
// controller knows its networks, so that the menu's coin button can offer one: the coins do
// not ask for videos themselves, and on the first menu of a launch the networks are not ready.
class RewardedPreload : public engine::Component {
 public:
  void Start() override;

 private:
  engine::Routine whenNetworksAreReady();
};

}  // namespace frente
