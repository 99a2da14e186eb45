/*
 * Drives Facebook Audience Network banners, interstitials and rewarded videos, and passes their
 * events to the ad controller. Each ad is a new library object whose callbacks set the loaded
 * flags; the show methods read those flags and hand the placement index to PubliController when
 * nothing is ready. inicializar requests the first interstitial, and each one shown is followed by
 * a request for the next, while rewarded videos wait for cargarIncentivado. Callbacks that need
 * their own ad hold it weakly, because the member pointer may already refer to a newer one.
 */
#include "ads/networks/zel_facebook_controller.h"

#include <exception>

#include "ads/ad_settings.h"
#include "ads/publi_controller.h"
#include "platform/core/class_state.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace frente {

namespace fan = engine::sdk::audience_network;
using engine::Log;

bool ZelFacebookController::inicializado = false;

namespace {
// Lets Start make the adapter object of a new run persistent; a flag left true would stop it at
// its first line.
const engine::ClassState resetClassFields{[] { ZelFacebookController::inicializado = false; }};

// The height of the BannerHeight50 format, taken off the screen height to place the banner: on a
// screen 640 high it is shown at 640 - 50 = 590.
constexpr double kAltoBanner = 50;
}  // namespace

ZelFacebookController::ZelFacebookController() {
  red = "Facebook";
  nombrePublico = "Facebook Audience Network";
  linkPoliticas = AdSettings::current().servers.webServer + "/vep/htmls/facebook_gdpr.html";
}

void ZelFacebookController::Start() {
  // The flag is shared by all instances, so only the first adapter to start is kept across screen
  // loads.
  if (inicializado) return;
  inicializado = true;
  gameObject().world().DontDestroyOnLoad(gameObject());
}

void ZelFacebookController::OnDestroy() {
  if (adView) adView->Dispose();
}

void ZelFacebookController::inicializar(PubliController* publicontroller) {
  Log::write("aaa ZelFacebookController-44: Inicializando FAN");
  iac = publicontroller;
  RequestInterstitial();
}

void ZelFacebookController::RequestInterstitial() {
  // The flag describes the ad about to be created. Until that ad reports its load,
  // mostrarInterstitial passes the placement on instead of showing it.
  InterstitialIsLoaded = false;
  interstitialAd = fan::InterstitialAd::create(idInterFacebook);
  interstitialAd->Register(gameObject());
  // The ad's callbacks must not own it: it is kept by this adapter, or by the library while
  // it is on screen.
  std::weak_ptr<fan::InterstitialAd> esta = interstitialAd;
  interstitialAd->InterstitialAdDidLoad = [this] {
    Log::write("aaa ZelFacebookController-133: Interstitial ad loaded.");
    InterstitialIsLoaded = true;
  };
  // The controller hears of the opening from the logged impression, not from the call to Show.
  interstitialAd->InterstitialAdWillLogImpression = [this] {
    Log::write("aaa ZelFacebookController-134: Interstitial ad logged impression.");
    if (iac) iac->InterstitialOpened("Facebook");
  };
  interstitialAd->InterstitialAdWillClose = [this, esta] {
    Log::write("aaa ZelFacebookController-135: Interstitial ad did close.");
    if (iac) iac->InterstitialCerrado("Facebook");
    // The one closing, not the next one that may be loading by now.
    if (auto cerrada = esta.lock()) cerrada->Dispose();
  };
  // A failed load leaves InterstitialIsLoaded false, so a show attempt goes on to the next
  // network.
  interstitialAd->InterstitialAdDidFailWithError = [](const std::string& error) {
    Log::warning("aaa ZelFacebookController-134: Interstitial ad failed to load with error: " +
                 error);
  };
  interstitialAd->LoadAd();
}

void ZelFacebookController::mostrarInterstitial(int indice) {
  Log::write("aaa ZelFacebookController-108: Lanzando inter Facebook");
  if (InterstitialIsLoaded) {
    Log::write("aaa ZelFacebookController-114: Mostrando inter Facebook");
    interstitialAd->Show();
    // Must follow Show, since it replaces interstitialAd and clears the flag. An ad still loading
    // is not replaced: the other branch leaves it to finish for a later attempt.
    RequestInterstitial();
  } else {
    Log::write("aaa ZelFacebookController-120: Inter Facebook no preparado, cargando siguiente");
    PubliController::cargarSiguienteInter(indice);
  }
}

void ZelFacebookController::mostrarBanner(int indice) {
  Log::write("aaa ZelFacebookController-61: Mostrando banner Facebook");
  // Whatever the library throws while the banner is being set up ends in the log, so the caller
  // carries on without a banner.
  try {
    // One banner at a time: the earlier view is disposed of before its pointer is overwritten.
    if (adView) adView->Dispose();
    adView = fan::AdView::create(idBannerFacebook, fan::AdSize::BannerHeight50);
    adView->Register(gameObject());
    std::weak_ptr<fan::AdView> esta = adView;
    // The banner is placed only once it has loaded. The weak pointer keeps the view from owning
    // itself through its own callback, and if the view is gone nothing is shown.
    adView->AdViewDidLoad = [esta] {
      // At the bottom edge of the screen.
      if (auto view = esta.lock()) view->Show(fan::AdUtility::height() - kAltoBanner);
    };
    // The index is captured by value, so a failure moves on the placement this banner was
    // requested for, even if another has been asked for since. The controller is looked up when
    // the failure arrives and may be null by then.
    adView->AdViewDidFailWithError = [indice](const std::string& error) {
      if (PubliController::publiController)
        PubliController::publiController->cargarSiguienteBanner(indice);
      Log::warning("aaa ZelFacebookController-83: Error al cargar banner FAN: " + error);
    };
    adView->AdViewWillLogImpression = [] {
      Log::write("aaa ZelFacebookController-96: LogImpression ");
    };
    adView->AdViewDidClick = [] { Log::write("aaa ZelFacebookController-97: Click! "); };
    adView->LoadAd();
  } catch (const std::exception& e) {
    Log::error(std::string("aaa ZelFacebookController-112: ") + e.what());
  }
}

void ZelFacebookController::ocultarBanner() {
  if (!adView) return;
  // Dispose comes first because the reset gives up this adapter's reference. With the pointer
  // null, a second hide or OnDestroy does not dispose of the view again.
  adView->Dispose();
  adView.reset();
}

void ZelFacebookController::cargarIncentivado() {
  IncentivadoIsLoaded = false;
  // An earlier video is left to the library: it may still be on screen.
  rewardedVideoAd = fan::RewardedVideoAd::create(idIncentivadoFacebook);
  rewardedVideoAd->Register(gameObject());
  std::weak_ptr<fan::RewardedVideoAd> esta = rewardedVideoAd;
  rewardedVideoAd->RewardedVideoAdDidLoad = [this] {
    Log::write("aaa ZelFacebookController-58: RewardedVideo ad loaded.");
    IncentivadoIsLoaded = true;
    if (iac) iac->IncentivadoCargado("Facebook");
  };
  rewardedVideoAd->RewardedVideoAdDidFailWithError = [this](const std::string& error) {
    Log::warning("aaa ZelFacebookController-62: RewardedVideo ad failed to load with error: " +
                 error);
    IncentivadoIsLoaded = false;
  };
  // The reward comes with the impression, whether or not the video is watched to its end.
  rewardedVideoAd->RewardedVideoAdWillLogImpression = [this] {
    if (iac) iac->RecompensaIncentivado("Facebook");
    IncentivadoIsLoaded = false;
    Log::write("aaa ZelFacebookController-65: RewardedVideo ad logged impression.");
  };
  rewardedVideoAd->RewardedVideoAdDidClick = [this] {
    IncentivadoIsLoaded = false;
    Log::write("aaa ZelFacebookController-68: RewardedVideo ad clicked.");
  };
  // Disposes of the video that closed, found through its own weak pointer, since cargarIncentivado
  // may have put a newer one in rewardedVideoAd.
  rewardedVideoAd->RewardedVideoAdDidClose = [this, esta] {
    IncentivadoIsLoaded = false;
    Log::write("aaa ZelFacebookController-72: Rewarded video ad did close.");
    if (auto cerrado = esta.lock()) cerrado->Dispose();
  };
  rewardedVideoAd->LoadAd();
}

bool ZelFacebookController::isIncentivadoListo(int) {
  return IncentivadoIsLoaded;
}

void ZelFacebookController::mostrarIncentivado(int indice) {
  // The flag turns true only when a created video reports its load, so past this check
  // rewardedVideoAd is not null.
  if (!IncentivadoIsLoaded) {
    Log::write("aaa: Incentivado Facebook -> Ad not loaded. Click load to request an ad.");
    PubliController::cargarSiguienteIncentivado(indice);
    return;
  }
  rewardedVideoAd->Show();
  // A loaded video is offered once; the next needs another cargarIncentivado.
  IncentivadoIsLoaded = false;
}

}  // namespace frente
