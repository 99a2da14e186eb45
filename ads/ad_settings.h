#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/networks/adapter_values.h"

namespace frente {

// The maker's servers. Base addresses without a trailing "/". A deployment sets its real servers
// with --config; the compiled defaults are the local stand-in's usual port
// (`frente-maker-server --port 47801`), so a plain build never reaches beyond this machine.
struct ServerAddresses {
  static constexpr const char* kStandIn = "http://127.0.0.1:47801";
  std::string adServer = kStandIn;
  std::string analyticsServer = kStandIn;
  std::string webServer = kStandIn;
};

// The mediation controller's values of the layout. PubliController carries them as its own
// fields (it derives from this), so these are its defaults too, and the start-up screen sets the
// build's values on it in one assignment.
struct PubliControllerSettings {
  int idApp = 7;
  std::string versionApp = "1";
  std::vector<std::string> ordenPorDefectoBanners{"Admob-Facebook-Vantor-Nuestra"};
  // Placement 0 for screen changes and shares, placement 1 for more apps.
  std::vector<std::string> ordenPorDefectoInters{"Admob-Facebook-Vantor-Nuestra", "Nuestra"};
  std::vector<std::string> ordenPorDefectoIncentivados{"Admob-Facebook-Nuestra"};
  std::vector<std::string> ordenPorDefectoNativos{"Nuestra"};
  int tiempoEntreInterstitials = 60;
  // A banner on the menu and the category screen; an interstitial only on the way into the
  // category screen (the lists are tested by substring).
  std::string escenasConBanners = "0_Splash,Categorias";
  std::string escenasSinInters = "0_Splash,EscenaJuego,CrearLista";
};

// The ad layer's values of this build. The app sets them at launch from the build settings;
// every run starts from the compiled defaults above.
struct AdSettings {
  ServerAddresses servers;
  PubliControllerSettings publi;
  // The objects the start-up screen makes for the controller's controladoresRedes, by adapter
  // name, in the order it initialises them (the key of that name in the "PubliController" group);
  // none: every network of the build's table (screens/ad_networks.cpp), in its order.
  std::optional<std::vector<std::string>> controladoresRedes;
  // The values of each network adapter, by adapter name; what an adapter's entry leaves out
  // keeps the adapter's own default.
  std::map<std::string, AdapterValues, std::less<>> adapters;

  static const AdSettings& current();
  static void set(AdSettings settings);
};

}  // namespace frente
