#pragma once

#include <string>

#include "ads/zel_controlador_red.h"
#include "platform/sdk/vantor_ads_sdk.h"

namespace frente {

// Vantor Ads, the engine vendor's network, key "Vantor": banners and interstitials (the
// network's "video" placement); no rewarded videos. The network reports interstitials through
// one listener, and every error that listener hears moves the last banner placement's
// waterfall on.
class ZelVantorAdsController : public ZelControladorRedParent {
 public:
  ZelVantorAdsController();

  PubliController* iac = nullptr;
  static int ultimoIndiceBanner;
  // Set in the layout; a build sets its own game id (--config), the default only starts the
  // network in test mode.
  std::string appID = "1234567";
  bool modoTest = true;
  bool inicializado = false;

  void Start() override;

  void inicializar(PubliController* publiController) override;
  bool isIncentivadoListo(int indice) override;
  void mostrarBanner(int indice) override;
  void mostrarIncentivado(int indice) override;
  void mostrarInterstitial(int indice) override;
  void ocultarBanner() override;
  void cargarIncentivado() override;

  void bannerCargado();
  void bannerError(const std::string& m);

  class InterListener : public engine::sdk::vantor::VantorAdsListener {
   public:
    void OnVantorAdsReady(const std::string& placementId) override;
    void OnVantorAdsDidError(const std::string& message) override;
    void OnVantorAdsDidStart(const std::string& placementId) override;
    void OnVantorAdsDidFinish(const std::string& placementId,
                              engine::sdk::vantor::ShowResult result) override;
  };
};

}  // namespace frente
