/*
 * Keeps a rewarded video requested for the menu through two coroutines: one makes the first
 * request, the other repeats it after each viewing.
 */
#include "shell/rewarded_preload.h"

#include "ads/publi_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/covering_view.h"
#include "shell/rewarded_offer.h"

namespace frente {

void RewardedPreload::Start() {
  StartCoroutine(whenNetworksAreReady());
}

engine::Routine RewardedPreload::whenNetworksAreReady() {
  // Both are polled each frame, since the request needs the controller and its network list.
  while (!PubliController::publiController || !PubliController::manejadoresRedes)
    co_await engine::nextFrame();
  PubliController::publiController->cargarIncentivado();
}

void RewardedPreload::watch() {
  watchRewardedVideo(toast, [this] {
    // Reached only when a network reported a video ready for placement 0, so the button stays
    // visible after a tap that finds none.
    PubliController::publiController->mostrarIncentivado(0);
    if (button) button->SetActive(false);
    StartCoroutine(afterTheVideo());
  });
}

engine::Routine RewardedPreload::afterTheVideo() {
  co_await engine::nextFrame();  // the video's view opens
  while (engine::coveringViewShown(gameObject().world())) co_await engine::nextFrame();
  if (PubliController::publiController) PubliController::publiController->cargarIncentivado();
}

}  // namespace frente
