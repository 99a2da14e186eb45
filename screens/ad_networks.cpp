#include "screens/ad_networks.h"

#include "ads/ad_settings.h"
#include "ads/networks/zel_admob_controller.h"
#include "ads/networks/zel_facebook_controller.h"
#include "ads/networks/zel_vantor_ads_controller.h"
#include "house/zel_nuestra_controller.h"
#include "platform/core/world.h"
#include "screens/house_ad_panels.h"

namespace frente {

namespace {

// The maker's own house ads: pages in the real web view, no stand-in library. Their object
// carries the panels the pages show in.
AdNetwork casa() {
  AdNetwork row = adNetwork<ZelNuestraController>("ZelNuestraController", "", std::nullopt, {});
  row.mount = [](engine::GameObject& object, const AdapterValues&) {
    montarNuestra(object, AdSettings::current());
  };
  return row;
}

}  // namespace

const std::vector<AdNetwork>& adNetworks() {
  using Admob = ZelAdmobController;
  using Facebook = ZelFacebookController;
  using Vantor = ZelVantorAdsController;
  // AdMob's published sample ids serve test ads only.
  static const std::vector<AdNetwork> table{
      adNetwork<Admob>(
          "ZelAdmobController", "Admob", engine::sdk::admob::kNetwork,
          {{"AdmobAppID", &Admob::AdmobAppID, "ca-app-pub-3940256099942544~3347511713"},
           {"AdmobBanner", &Admob::AdmobBanner, "ca-app-pub-3940256099942544/6300978111"},
           {"AdmobInter", &Admob::AdmobInter, "ca-app-pub-3940256099942544/1033173712"},
           {"AdmobIncentivado", &Admob::AdmobIncentivado, "ca-app-pub-3940256099942544/5224354917"},
           {"AdmobNativo", &Admob::AdmobNativo, "ca-app-pub-3940256099942544/2247696110"}}),
      adNetwork<Facebook>(
          "ZelFacebookController", "Facebook", engine::sdk::audience_network::kNetwork,
          {{"idBannerFacebook", &Facebook::idBannerFacebook,
            "00000000000000000_0000000000000000000"},
           {"idInterFacebook", &Facebook::idInterFacebook, "00000000000000000_0000000000000000000"},
           {"idIncentivadoFacebook", &Facebook::idIncentivadoFacebook,
            "00000000000000000_0000000000000000000"}}),
      adNetwork<Vantor>(
          "ZelVantorAdsController", "Vantor", engine::sdk::vantor::kNetwork,
          {{"appID", &Vantor::appID, "1234567"}, {"modoTest", &Vantor::modoTest, true}}),
      casa(),
  };
  return table;
}

const AdNetwork* findAdNetwork(std::string_view adapter) {
  for (const AdNetwork& network : adNetworks())
    if (network.adapter == adapter) return &network;
  return nullptr;
}

engine::GameObject* crearObjetoAdaptador(engine::World& world, std::string_view nombre,
                                         const AdSettings& settings) {
  const AdNetwork* network = findAdNetwork(nombre);
  if (!network) return nullptr;
  engine::GameObject& objeto = world.CreateObject(std::string(nombre));
  auto values = settings.adapters.find(nombre);
  network->mount(objeto, values == settings.adapters.end() ? AdapterValues{} : values->second);
  return &objeto;
}

}  // namespace frente
