#include "screens/screens.h"

#include "platform/core/world.h"
#include "shell/init_script.h"
#include "shell/keys.h"

namespace frente {

void registerScreens(engine::World& world) {
  world.registerScene(screens::Splash, buildSplashScreen);
  world.registerScene(screens::Categorias, buildCategoriesScreen);
  world.registerScene(screens::EscenaJuego, buildRoundScreen);
  world.registerScene(screens::CrearLista, buildCreateListScreen);
}

void buildStartupScreen(engine::World& world) {
  world.CreateObject("initScript").AddComponent<initScript>();
}

}  // namespace frente
