#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace frente {

class IncentivadoEventArgs;
class PubliController;

// The rewarded-video offer on the category screen: it preloads a video when the screen is
// created, makes its watch button usable once a network has one, shows it on request, and each
// reward allows one more category at once for the rest of the run. It listens to the ad
// controller only while its screen lives.
class videoIncentivado : public engine::Component {
 public:
  engine::GameObject* panelVideoRewarded = nullptr;   // shown once a reward is granted
  engine::GameObject* panelVideoRewarded2 = nullptr;  // the offer, hidden then
  engine::Button* botonVideo = nullptr;               // the watch button

  void Awake() override;

  void VerVideo();
  void activarBotonRecomensa(PubliController* sender, const IncentivadoEventArgs& e);
  void sumarMonedasPorRecompensa(PubliController* sender, const IncentivadoEventArgs& e);

 private:
  std::array<engine::Subscription, 2> recompensas_;
};

}  // namespace frente
