#pragma once

#include <memory>
#include <string>

#include "ads/zel_controlador_red.h"
#include "platform/sdk/audience_network_sdk.h"

namespace frente {

// Facebook Audience Network, key "Facebook": bottom banners, one interstitial at a time
// (the next is requested once one has been shown), rewarded videos whose reward is granted as
// soon as the video logs its impression.
class ZelFacebookController : public ZelControladorRedParent {
 public:
  ZelFacebookController();

  PubliController* iac = nullptr;
  static bool inicializado;
  std::shared_ptr<engine::sdk::audience_network::AdView> adView;
  // Set in the layout; a build sets its own placement ids (--config).
  std::string idBannerFacebook = "00000000000000000_0000000000000000000";
  std::string idInterFacebook = "00000000000000000_0000000000000000000";
  std::string idIncentivadoFacebook = "00000000000000000_0000000000000000000";
  std::shared_ptr<engine::sdk::audience_network::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::sdk::audience_network::RewardedVideoAd> rewardedVideoAd;
  bool InterstitialIsLoaded = false;
  bool IncentivadoIsLoaded = false;

  void Start() override;
  void OnDestroy() override;

  void inicializar(PubliController* publicontroller) override;
  bool isIncentivadoListo(int indice) override;
  void mostrarBanner(int indice) override;
  void mostrarIncentivado(int indice) override;
  void mostrarInterstitial(int indice) override;
  void ocultarBanner() override;
  void cargarIncentivado() override;

  void RequestInterstitial();
};

}  // namespace frente
