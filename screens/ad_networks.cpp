/*
 * Holds the table of ad networks and builds, from a network's adapter name, an object carrying
 * that adapter. The table is made on the first call of adNetworks() and never changes afterwards;
 * findAdNetwork() searches it by name, and crearObjetoAdaptador() uses that row's mount function
 * to equip a new object with the build's values.
 */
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
  // Replaces the row's mount function. The values passed in are ignored: the panels are set up
  // from AdSettings::current() as it is when the object is mounted, not from the settings given to
  // crearObjetoAdaptador().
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
  // Each adapter's keys in the build settings; their defaults are the adapter's own.
  static const std::vector<AdNetwork> table{
      adNetwork<Admob>("ZelAdmobController", "Admob", engine::sdk::admob::kNetwork,
                       {{"AdmobAppID", &Admob::AdmobAppID},
                        {"AdmobBanner", &Admob::AdmobBanner},
                        {"AdmobInter", &Admob::AdmobInter},
                        {"AdmobIncentivado", &Admob::AdmobIncentivado},
                        {"AdmobNativo", &Admob::AdmobNativo}}),
      adNetwork<Facebook>("ZelFacebookController", "Facebook",
                          engine::sdk::audience_network::kNetwork,
                          {{"idBannerFacebook", &Facebook::idBannerFacebook},
                           {"idInterFacebook", &Facebook::idInterFacebook},
                           {"idIncentivadoFacebook", &Facebook::idIncentivadoFacebook}}),
      adNetwork<Vantor>("ZelVantorAdsController", "Vantor", engine::sdk::vantor::kNetwork,
                        {{"appID", &Vantor::appID}, {"modoTest", &Vantor::modoTest}}),
      casa(),
  };
  return table;
}

// Compares names exactly, case included. The pointer leads into the static table, so it stays
// valid after the call.
const AdNetwork* findAdNetwork(std::string_view adapter) {
  for (const AdNetwork& network : adNetworks())
    if (network.adapter == adapter) return &network;
  return nullptr;
}

engine::GameObject* crearObjetoAdaptador(engine::World& world, std::string_view nombre,
                                         const AdSettings& settings) {
  const AdNetwork* network = findAdNetwork(nombre);
  // Checked before anything is created, so an unknown name leaves the world without a stray empty
  // object.
  if (!network) return nullptr;
  engine::GameObject& objeto = world.CreateObject(std::string(nombre));
  auto values = settings.adapters.find(nombre);
  // A network the build settings do not mention gets an empty set of values, which leaves its
  // adapter's own defaults in place. The set passed is a temporary that ends with this statement,
  // so mount must not keep a reference to it.
  network->mount(objeto, values == settings.adapters.end() ? AdapterValues{} : values->second);
  return &objeto;
}

}  // namespace frente
