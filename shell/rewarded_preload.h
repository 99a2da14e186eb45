#pragma once

#include "platform/core/component.h"

namespace frente {

class toastMessage;

// The menu's rewarded video: asks the networks for one once per load of its screen, as soon as
// the ad controller knows its networks, so that the coin button can offer it (the coins do not
// ask for videos themselves, and on the first menu of a launch the networks are not ready);
// and asks again once a video shown from the button has closed, rewarded or not, so the button
// comes back when the next one is ready.
class RewardedPreload : public engine::Component {
 public:
  engine::GameObject* button = nullptr;  // the coin button, gone while its video plays
  toastMessage* toast = nullptr;         // says so when a tap finds no video

  void Start() override;
  // The coin button's tap.
  void watch();

 private:
  engine::Routine whenNetworksAreReady();
  engine::Routine afterTheVideo();
};

}  // namespace frente
