#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ads/ad_settings.h"
#include "house/house_settings.h"
#include "platform/net/http_client.h"
#include "platform/sdk/app_events_sdk.h"
#include "platform/sdk/simulated_network.h"
#include "shell/menu_settings.h"

namespace frente {

// The values of a build: every one has a compiled default, and `--config FILE` replaces any of
// them. The file is a JSON object grouped by the component each value configures:
//
//   {"servers": {"adServer": ..., "analyticsServer": ..., "webServer": ...},
//    "HttpClient": {"timeoutSeconds": 15},
//    "PubliController": {"idApp": 7, "versionApp": "1", "ordenPorDefectoBanners": [...],
//                        "ordenPorDefectoInters": [...], "ordenPorDefectoIncentivados": [...],
//                        "ordenPorDefectoNativos": [...], "tiempoEntreInterstitials": 60,
//                        "escenasConBanners": ..., "escenasSinInters": ...,
//                        "controladoresRedes": ["ZelAdmobController", ...]},
//    "ZelAdmobController": {"AdmobAppID", "AdmobBanner", "AdmobInter", "AdmobIncentivado",
//                           "AdmobNativo"},
//    "ZelFacebookController": {"idBannerFacebook", "idInterFacebook", "idIncentivadoFacebook"},
//    "ZelVantorAdsController": {"appID": ..., "modoTest": true},
//    "splashScript": {"storePage": ..., "packageId": "com.example.app", "privacyPolicy": ...},
//    "ZelAnaliticaController": {"AppID": 7, "VersionCode": "1"},
//    "app": {"productName": "Frente Party"},
//    "simulated": {"Admob" | "Facebook" | "Vantor": {"fill": "always" | "never" | 0 to 1,
//                  "loadDelaySeconds": ..., "failureMessage": ..., "videoSeconds": ...},
//                  "AppEvents": {"initialises": true, "initSeconds": 0.2,
//                                "coverAtSeconds": ..., "coverSeconds": 3}}}
//
// The adapter groups and the "simulated" groups are those of the ad networks' table, with its
// keys (screens/ad_networks.cpp); an adapter's defaults are its own member initialisers.
//
// Every key may be left out. Several files can be given; see readBuildSettings.
struct BuildSettings {
  // The longest an HTTP request may take, connection and answer together.
  double httpTimeoutSeconds = engine::HttpClient::kDefaultTimeoutSeconds;
  AdSettings ads;
  MenuSettings menu;
  HouseSettings house;
  std::string productName = "Frente Party";
  // How each simulated ad network answers, by its group under "simulated" ("Admob", ...).
  std::map<std::string, engine::sdk::SimulatedNetworkBehaviour, std::less<>> simulated;
  // The simulated app-events SDK, under "simulated" as "AppEvents".
  engine::sdk::appevents::AppEventsBehaviour appEvents;
};

// The settings of a document, or one message naming what is wrong and where (the key path,
// such as "PubliController.idApp").
std::variant<BuildSettings, std::string> parseBuildSettings(std::string_view document);
// The same for files given one after the other: each must be right on its own, and a later one
// overrides the values an earlier one set. The message starts with the faulty file's name.
std::variant<BuildSettings, std::string> readBuildSettings(
    const std::vector<std::filesystem::path>& files);

// Makes them the values of this run: the ad layer's, the menu's, the house side's, the product
// name and the simulated libraries'.
void applyBuildSettings(const BuildSettings& settings);

}  // namespace frente
