#pragma once

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class GameObject;
}

namespace frente {

class IncentivadoEventArgs;
class InterstitialEventArgs;
class PubliController;

// The coin balance, shown as "Coins: N" by the label on its own object and kept in "Coins":
// every granted reward adds a coin. The reward button shows once a network has a video. It
// logs interstitials opening and closing, and listens to the ad controller only while its
// screen lives.
class CoinsController : public engine::Component {
 public:
  int32_t coins = 0;
  engine::GameObject* botonRecompensa = nullptr;

  void Awake() override;

  void sumarMoneda();
  void activarBotonRecomensa(PubliController* sender, const IncentivadoEventArgs& e);
  void sumarMonedasPorRecompensa(PubliController* sender, const IncentivadoEventArgs& e);
  void interAbierto(PubliController* sender, const InterstitialEventArgs& e);
  void interCerrado(PubliController* sender, const InterstitialEventArgs& e);

 private:
  void showBalance();
  std::array<engine::Subscription, 2> recompensas_;
  engine::Subscription abierto_, cerrado_;
};

}  // namespace frente
