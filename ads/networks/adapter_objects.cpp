#include "ads/networks/adapter_objects.h"

#include "ads/ad_settings.h"
#include "ads/networks/zel_admob_controller.h"
#include "ads/networks/zel_facebook_controller.h"
#include "ads/networks/zel_vantor_ads_controller.h"
#include "platform/core/world.h"

namespace frente {

const std::vector<std::string>& nombresAdaptadores() {
  static const std::vector<std::string> nombres{"ZelAdmobController", "ZelFacebookController",
                                                "ZelVantorAdsController"};
  return nombres;
}

engine::GameObject* crearObjetoAdaptador(engine::World& world, std::string_view nombre,
                                         const AdSettings& settings) {
  if (nombre == "ZelAdmobController") {
    engine::GameObject& objeto = world.CreateObject(std::string(nombre));
    auto& admob = objeto.AddComponent<ZelAdmobController>();
    admob.AdmobAppID = settings.admob.AdmobAppID;
    admob.AdmobBanner = settings.admob.AdmobBanner;
    admob.AdmobInter = settings.admob.AdmobInter;
    admob.AdmobIncentivado = settings.admob.AdmobIncentivado;
    admob.AdmobNativo = settings.admob.AdmobNativo;
    return &objeto;
  }
  if (nombre == "ZelFacebookController") {
    engine::GameObject& objeto = world.CreateObject(std::string(nombre));
    auto& facebook = objeto.AddComponent<ZelFacebookController>();
    facebook.idBannerFacebook = settings.facebook.idBannerFacebook;
    facebook.idInterFacebook = settings.facebook.idInterFacebook;
    facebook.idIncentivadoFacebook = settings.facebook.idIncentivadoFacebook;
    return &objeto;
  }
  if (nombre == "ZelVantorAdsController") {
    engine::GameObject& objeto = world.CreateObject(std::string(nombre));
    auto& vantor = objeto.AddComponent<ZelVantorAdsController>();
    vantor.appID = settings.vantor.appID;
    vantor.modoTest = settings.vantor.modoTest;
    return &objeto;
  }
  return nullptr;
}

}  // namespace frente
