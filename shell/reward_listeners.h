#pragma once

#include <array>

#include "ads/publi_controller.h"
#include "platform/core/event.h"

namespace frente {

// Subscribes the listener's activarBotonRecomensa and sumarMonedasPorRecompensa to the
// controller's rewarded-video events for as long as the subscriptions live: a component keeps
// them as fields, so its handlers end with its screen.
template <class Listener>
std::array<engine::Subscription, 2> listenToRewards(PubliController& publi, Listener& listener) {
  return {publi.OnIncentivadoCargado.subscribe(
              [&listener](PubliController* s, const IncentivadoEventArgs& e) {
                listener.activarBotonRecomensa(s, e);
              }),
          publi.DarRecompensaIncentivado.subscribe(
              [&listener](PubliController* s, const IncentivadoEventArgs& e) {
                listener.sumarMonedasPorRecompensa(s, e);
              })};
}

}  // namespace frente
