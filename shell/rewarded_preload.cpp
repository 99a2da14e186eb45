#include "shell/rewarded_preload.h"

#include "ads/publi_controller.h"

namespace frente {

void RewardedPreload::Start() {
  StartCoroutine(whenNetworksAreReady());
}

engine::Routine RewardedPreload::whenNetworksAreReady() {
  while (!PubliController::publiController || !PubliController::manejadoresRedes)
    co_await engine::nextFrame();
  PubliController::publiController->cargarIncentivado();
}

}  // namespace frente
