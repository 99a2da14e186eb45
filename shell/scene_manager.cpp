/*
 * Passes button taps on to the scene loader and the ad controller.
 */
#include "shell/scene_manager.h"

#include "ads/publi_controller.h"
#include "keys/screen_names.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace frente {

void sceneManager::startPressed() {
  gameObject().world().LoadScene(screens::EscenaJuego);
}
void sceneManager::goToSplash() {
  gameObject().world().LoadScene(screens::Splash);
}

void sceneManager::ponerBanner() {
  // The controller pointer can be null, and the tap then does nothing; the same holds for hiding
  // the banners.
  if (PubliController::publiController) PubliController::publiController->cargarBanner(0);
}
void sceneManager::quitarBanner() {
  if (PubliController::publiController) PubliController::publiController->OcultarBanners();
}

}  // namespace frente
