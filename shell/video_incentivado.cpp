/*
 * Connects the category screen's video offer to the ad controller: events from the controller
 * enable the watch button and count the rewards.
 */
#include "shell/video_incentivado.h"

#include "ads/publi_controller.h"
#include "keys/stored_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "shell/reward_listeners.h"
#include "shell/saturating.h"

namespace frente {

using engine::PlayerPrefs;

void videoIncentivado::Awake() {
  PubliController* publi = PubliController::publiController;
  if (!publi) return;
  // Subscribed before the request below, so that an event raised during that call is not missed.
  // Without a controller neither step happens.
  recompensas_ = listenToRewards(*publi, *this);
  publi->cargarIncentivado();
}

void videoIncentivado::VerVideo() {
  if (PubliController::publiController) PubliController::publiController->mostrarIncentivado(0);
}

void videoIncentivado::activarBotonRecomensa(PubliController*, const IncentivadoEventArgs& e) {
  engine::Log::write("aaa Coinscontroller-24: activarBotonRecompensa(): " + e.Red);
  if (botonVideo) botonVideo->interactable = true;
}

void videoIncentivado::sumarMonedasPorRecompensa(PubliController*, const IncentivadoEventArgs&) {
  if (panelVideoRewarded) panelVideoRewarded->SetActive(true);
  if (panelVideoRewarded2) panelVideoRewarded2->SetActive(false);
  // Saved at once, and plusOne() stops the count at INT_MAX.
  keys::VideoVisto.set(plusOne(keys::VideoVisto.get()));
  PlayerPrefs::Save();
}

}  // namespace frente
