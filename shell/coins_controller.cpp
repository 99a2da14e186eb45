/*
 * Keeps the coin count the same in memory, in the stored setting and on the label, and reacts to
 * ad events. Awake() loads the balance and subscribes to the ad controller. An available video
 * shows the reward button, and a granted reward hides it again, resets its caption and adds a coin
 * through sumarMoneda().
 */
#include "shell/coins_controller.h"

#include <string>

#include "ads/publi_controller.h"
#include "keys/stored_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"
#include "shell/reward_listeners.h"
#include "shell/saturating.h"

namespace frente {

using engine::Log;
using engine::PlayerPrefs;

namespace {
engine::Text* rewardLabel(engine::GameObject* button) {
  // Gives null for a missing button, so callers need only one test before they touch the caption.
  return button ? button->GetComponentInChildren<engine::Text>() : nullptr;
}
}  // namespace

void CoinsController::Awake() {
  coins = keys::Coins.get();
  showBalance();
  Log::write("aaa Coinscontroller-16: Agregando callbacks a PubliController... ");
  PubliController* publi = PubliController::publiController;
  // The balance is already on screen by now; without an ad controller only the events are missing.
  if (!publi) return;
  recompensas_ = listenToRewards(*publi, *this);
  // The handler captures this, so the subscription is kept in a member and must not outlive the
  // component.
  abierto_ = publi->OnInterstitialOpened.subscribe(
      [this](PubliController* s, const InterstitialEventArgs& e) { interAbierto(s, e); });
  cerrado_ = publi->OnInterstitialClosed.subscribe(
      [this](PubliController* s, const InterstitialEventArgs& e) { interCerrado(s, e); });
}

void CoinsController::showBalance() {
  if (auto* label = GetComponent<engine::Text>()) label->text = "Coins: " + std::to_string(coins);
}

void CoinsController::sumarMoneda() {
  coins = plusOne(coins);
  keys::Coins.set(coins);
  // Saved at once, so a coin is not lost if the app is closed before another save.
  PlayerPrefs::Save();
  showBalance();
}

void CoinsController::activarBotonRecomensa(PubliController*, const IncentivadoEventArgs& e) {
  Log::write("aaa Coinscontroller-24: activarBotonRecompensa(): " + e.Red);
  if (botonRecompensa) botonRecompensa->SetActive(true);
  // Adds to the caption as it stands, so two networks reporting in turn both appear in it until a
  // reward resets the text.
  if (auto* label = rewardLabel(botonRecompensa)) label->text = label->text + e.Red + " Lista! ";
}

void CoinsController::sumarMonedasPorRecompensa(PubliController*, const IncentivadoEventArgs& e) {
  Log::write("aaa Coinscontroller-33: sumarMonedasPorRecompensa(): " + e.Red);
  if (auto* label = rewardLabel(botonRecompensa))
    label->text = "Mostrar Incentivado Admob (+1 Coin)";
  if (botonRecompensa) botonRecompensa->SetActive(false);
  sumarMoneda();
}

void CoinsController::interAbierto(PubliController*, const InterstitialEventArgs& e) {
  Log::write("bbb: Inter abierto: " + e.Red);
}

void CoinsController::interCerrado(PubliController*, const InterstitialEventArgs& e) {
  Log::write("bbb: Inter cerrado: " + e.Red);
}

}  // namespace frente
