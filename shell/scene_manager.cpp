#include "shell/scene_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shell/keys.h"

namespace frente {

void sceneManager::startPressed() {
  gameObject().world().LoadScene(screens::EscenaJuego);
}
void sceneManager::goToSplash() {
  gameObject().world().LoadScene(screens::Splash);
}

}  // namespace frente
