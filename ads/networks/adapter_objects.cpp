/*
 * Turns an adapter name into a game object that carries the matching ad network component. One
 * constant table pairs each name with a function that adds the component and copies the build's
 * ids onto it. Both the list of names and the creation of objects walk that table, so a row added
 * there serves both.
 */
#include "ads/networks/adapter_objects.h"

#include "ads/ad_settings.h"
#include "ads/networks/zel_admob_controller.h"
#include "ads/networks/zel_facebook_controller.h"
#include "ads/networks/zel_vantor_ads_controller.h"
#include "platform/core/world.h"

namespace frente {
namespace {

// Each adapter object a build can list: its name and how its adapter gets the build's ids.
struct Adaptador {
  const char* nombre;
  // A plain function pointer, so the lambdas in the table cannot capture; what they need comes in
  // as arguments.
  void (*montar)(engine::GameObject& objeto, const AdSettings& settings);
};

const Adaptador kAdaptadores[] = {
    {"ZelAdmobController",
     [](engine::GameObject& objeto, const AdSettings& settings) {
       auto& admob = objeto.AddComponent<ZelAdmobController>();
       admob.AdmobAppID = settings.admob.AdmobAppID;
       admob.AdmobBanner = settings.admob.AdmobBanner;
       admob.AdmobInter = settings.admob.AdmobInter;
       admob.AdmobIncentivado = settings.admob.AdmobIncentivado;
       admob.AdmobNativo = settings.admob.AdmobNativo;
     }},
    {"ZelFacebookController",
     [](engine::GameObject& objeto, const AdSettings& settings) {
       auto& facebook = objeto.AddComponent<ZelFacebookController>();
       facebook.idBannerFacebook = settings.facebook.idBannerFacebook;
       facebook.idInterFacebook = settings.facebook.idInterFacebook;
       facebook.idIncentivadoFacebook = settings.facebook.idIncentivadoFacebook;
     }},
    {"ZelVantorAdsController",
     [](engine::GameObject& objeto, const AdSettings& settings) {
       auto& vantor = objeto.AddComponent<ZelVantorAdsController>();
       vantor.appID = settings.vantor.appID;
       vantor.modoTest = settings.vantor.modoTest;
     }},
};

}  // namespace

const std::vector<std::string>& nombresAdaptadores() {
  // Built on the first call and then shared, so the returned reference stays valid and keeps the
  // order of the rows.
  static const std::vector<std::string> nombres = [] {
    std::vector<std::string> all;
    for (const Adaptador& a : kAdaptadores) all.emplace_back(a.nombre);
    return all;
  }();
  return nombres;
}

engine::GameObject* crearObjetoAdaptador(engine::World& world, std::string_view nombre,
                                         const AdSettings& settings) {
  for (const Adaptador& a : kAdaptadores) {
    if (nombre != a.nombre) continue;
    // Created only once a row has matched, so an unknown name leaves no empty object in the world.
    engine::GameObject& objeto = world.CreateObject(std::string(nombre));
    a.montar(objeto, settings);
    return &objeto;
  }
  return nullptr;
}

}  // namespace frente
