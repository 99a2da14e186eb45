/*
 * Connects the game's screens to the engine's world. Four layouts are registered as builder
 * functions under their names, while the opening screen is built directly, with the start-up
 * component, the consent popup and the ad objects on it. The ad controller takes its values from
 * AdSettings and gets one adapter object for each network name, in the order of the name list.
 */
#include "screens/screens.h"

#include "ads/ad_settings.h"
#include "ads/publi_controller.h"
#include "house/zel_gdpr_popup.h"
#include "keys/screen_names.h"
#include "platform/core/world.h"
#include "screens/ad_networks.h"
#include "shell/init_script.h"

namespace frente {

void registerScreens(engine::World& world) {
  world.registerScene(screens::Splash, buildSplashScreen);
  world.registerScene(screens::Categorias, buildCategoriesScreen);
  world.registerScene(screens::EscenaJuego, buildRoundScreen);
  world.registerScene(screens::CrearLista, buildCreateListScreen);
}

namespace {

// The mediation controller and the network adapters, with the build's values. They are built
// once, on the start-up screen, and live for the whole run.
void buildAdObjects(engine::World& world) {
  const AdSettings& settings = AdSettings::current();
  auto& publi = world.CreateObject("PubliController").AddComponent<PubliController>();
  // Assigns just the settings base of the component; the rest of the controller is left as it was
  // created.
  static_cast<PubliControllerSettings&>(publi) = settings.publi;
  publi.adServer = settings.servers.adServer;
  publi.inicializarPopup = [] { ZelGDPRPopup::inicializarPopup(); };
  std::vector<std::string> nombres;
  // A configured list replaces the whole table from adNetworks(), even when it is empty.
  if (settings.controladoresRedes) {
    nombres = *settings.controladoresRedes;
  } else {
    for (const AdNetwork& network : adNetworks()) nombres.push_back(network.adapter);
  }
  for (const std::string& nombre : nombres)
    publi.controladoresRedes.push_back(crearObjetoAdaptador(world, nombre, settings));
}

}  // namespace

void buildStartupScreen(engine::World& world) {
  world.CreateObject("initScript").AddComponent<initScript>();
  buildConsentPopup(world);
  buildAdObjects(world);
}

}  // namespace frente
