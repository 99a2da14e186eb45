#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/zel_controlador_red.h"
#include "platform/core/event.h"
#include "platform/sdk/admob_sdk.h"

namespace frente {

// The AdMob network, key "Admob": bottom banners, one interstitial kept preloaded, rewarded
// videos. Every request follows the stored consent answer: unless personalised ads were
// accepted, it asks for non-personalised ads.
class ZelAdmobController : public ZelControladorRedParent {
 public:
  ZelAdmobController();

  PubliController* iac = nullptr;
  // The interstitial loading or loaded now; replaced after every show attempt.
  static std::shared_ptr<engine::sdk::admob::InterstitialAd> interstitial;
  // The last banner view created.
  std::shared_ptr<engine::sdk::admob::BannerView> bannerView;
  engine::sdk::admob::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  // Set in the layout; a build sets its own ids (--config). These are AdMob's published sample
  // ids, which serve test ads only.
  std::string AdmobAppID = "ca-app-pub-3940256099942544~3347511713";
  std::string AdmobBanner = "ca-app-pub-3940256099942544/6300978111";
  std::string AdmobInter = "ca-app-pub-3940256099942544/1033173712";
  std::string AdmobIncentivado = "ca-app-pub-3940256099942544/5224354917";
  std::string AdmobNativo = "ca-app-pub-3940256099942544/2247696110";
  static bool inicializado;
  static int ultimoIndiceBanner;
  bool incentivadoListo = false;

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
  // A request for any load: with the extra "npa" = "1" unless "GDPR_Aceptado" is 1.
  static engine::sdk::admob::AdRequest crearPeticion();

 private:
  // An ad object (owned or watched) with the handlers attached to it; the handlers stay while
  // the entry lives.
  template <class Puntero>
  struct ConManejadores {
    Puntero ad;
    std::vector<engine::Subscription> manejadores;
  };

  // Interstitials stay alive in the library while their card is open, after this adapter has
  // moved on to the next one; their handlers go when they do.
  std::vector<ConManejadores<std::weak_ptr<engine::sdk::admob::InterstitialAd>>> interstitials_;
  // Every banner view since the last hide: an earlier request's failure still moves its
  // waterfall on, and hiding removes them all.
  std::vector<ConManejadores<std::shared_ptr<engine::sdk::admob::BannerView>>> banners_;
  engine::Subscription incentivadoCargado_;
  engine::Subscription recompensa_;
};

}  // namespace frente
