/*
 * Drives the AdMob library for bottom banners, interstitials and rewarded videos, and reports
 * their events to the controller given to inicializar. That call sets up the library and requests
 * the first interstitial, so one can be ready before it is wanted; a rewarded video loads only
 * when cargarIncentivado asks for it. When a full-screen ad is not ready or a banner fails to
 * load, a placement index goes back to PubliController so that the waterfall can move on. The
 * current interstitial is static, while banners and event handlers belong to the adapter.
 */
#include "ads/networks/zel_admob_controller.h"

#include "ads/ad_settings.h"
#include "ads/publi_controller.h"
#include "keys/stored_settings.h"
#include "platform/core/class_state.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace frente {

namespace admob = engine::sdk::admob;
using engine::Log;

std::shared_ptr<admob::InterstitialAd> ZelAdmobController::interstitial;
bool ZelAdmobController::inicializado = false;
int ZelAdmobController::ultimoIndiceBanner = 0;

namespace {
// Static members outlive the adapter. If inicializado stayed true into another run, Start would
// return before making that run's object persistent.
const engine::ClassState resetClassFields{[] {
  ZelAdmobController::interstitial.reset();
  ZelAdmobController::inicializado = false;
  ZelAdmobController::ultimoIndiceBanner = 0;
}};
}  // namespace

ZelAdmobController::ZelAdmobController() {
  red = "Admob";
  nombrePublico = "Google Admob";
  // Put together at construction, so the settings must be in place before the component is added.
  // The server address has no trailing slash, hence the leading one here.
  linkPoliticas = AdSettings::current().servers.webServer + "/vep/htmls/admob_gdpr.html";
}

void ZelAdmobController::Start() {
  if (inicializado) return;
  inicializado = true;
  gameObject().world().DontDestroyOnLoad(gameObject());
}

void ZelAdmobController::OnDestroy() {
  // The run is ending (the object survives every screen load): let the ads go with it.
  banners_.clear();
  interstitials_.clear();
  // Only inicializar sets iac, so an adapter that was never initialised leaves the shared
  // interstitial alone.
  if (iac) interstitial.reset();
}

admob::AdRequest ZelAdmobController::crearPeticion() {
  admob::AdRequest::Builder builder;
  // The consent answer is read again for each request, so a change applies from the next load on;
  // an ad already requested is not affected.
  if (keys::GDPR_AceptadoEnAdmob.get() != 1) builder.AddExtra("npa", "1");
  return builder.Build();
}

void ZelAdmobController::inicializar(PubliController* publicontroller) {
  iac = publicontroller;
  admob::MobileAds::Initialize(AdmobAppID);
  RequestInterstitial();
}

void ZelAdmobController::RequestInterstitial() {
  // Drops the entries whose ad is gone. The ad being replaced is still held by the static pointer
  // at this point, so its own entry can go at the next call at the earliest.
  std::erase_if(interstitials_, [](const auto& entry) { return entry.ad.expired(); });
  interstitial = admob::InterstitialAd::create(AdmobInter);
  interstitial->LoadAd(crearPeticion());
  admob::InterstitialAd& ad = *interstitial;
  auto& entry = interstitials_.emplace_back();
  entry.ad = interstitial;
  entry.manejadores.push_back(ad.OnAdLoaded.subscribe(
      [] { Log::write("aaa: Inter Admob-> HandleAdLoaded event received"); }));
  entry.manejadores.push_back(
      ad.OnAdFailedToLoad.subscribe([](const admob::AdFailedToLoadEventArgs& args) {
        Log::warning("aaa: Inter Admob-> HandleFailedToReceiveAd event received with message: " +
                     args.Message);
      }));
  entry.manejadores.push_back(ad.OnAdOpening.subscribe([this] {
    Log::write("aaa: Inter Admob-> HandleAdOpened event received");
    if (iac) iac->InterstitialOpened("Admob");
  }));
  entry.manejadores.push_back(ad.OnAdClosed.subscribe([this] {
    Log::write("aaa: Inter Admob-> HandleAdClosed event received");
    if (iac) iac->InterstitialCerrado("Admob");
  }));
  entry.manejadores.push_back(ad.OnAdLeavingApplication.subscribe(
      [] { Log::write("aaa: Inter Admob-> HandleAdLeftApplication event received"); }));
}

void ZelAdmobController::mostrarInterstitial(int indice) {
  Log::write("aaa ZelAdmobController-122: Lanzando inter Admob");
  if (interstitial && interstitial->IsLoaded()) {
    Log::write("aaa ZelAdmobController-122: Mostrando inter Admob");
    interstitial->Show();
  } else {
    Log::write("aaa ZelAdmobController-122:  Inter Admob no cargado cargando siguiente...");
    PubliController::cargarSiguienteInter(indice);
  }
  // Runs on both paths: a shown ad is used up, and one that was not ready is given up for a fresh
  // request, even if it was still loading.
  RequestInterstitial();
}

void ZelAdmobController::mostrarBanner(int indice) {
  ultimoIndiceBanner = indice;
  bannerView =
      admob::BannerView::create(AdmobBanner, admob::AdSize::Banner, admob::AdPosition::Bottom);
  admob::BannerView& view = *bannerView;
  auto& entry = banners_.emplace_back();
  entry.ad = bannerView;
  entry.manejadores.push_back(view.OnAdFailedToLoad.subscribe([this](const auto&) {
    Log::warning("aaa: Banner Admob-> HandleOnAdFailedToLoadBanner event received");
    // The placement asked for last, whichever banner failed.
    if (iac) iac->cargarSiguienteBanner(ultimoIndiceBanner);
  }));
  entry.manejadores.push_back(view.OnAdLoaded.subscribe(
      [] { Log::write("aaa: Banner Admob-> HandleAdLoaded event received"); }));
  entry.manejadores.push_back(view.OnAdOpening.subscribe(
      [] { Log::write("aaa: Banner Admob-> HandleAdOpened event received"); }));
  entry.manejadores.push_back(view.OnAdClosed.subscribe(
      [] { Log::write("aaa: Banner Admob-> HandleAdClosed event received"); }));
  entry.manejadores.push_back(view.OnAdLeavingApplication.subscribe(
      [] { Log::write("aaa: Banner Admob-> HandleAdLeftApplication event received"); }));
  // Loading starts only after the handlers are attached, so a quick failure still reaches the one
  // that moves the waterfall on.
  view.LoadAd(crearPeticion());
}

void ZelAdmobController::ocultarBanner() {
  // mostrarBanner adds views without removing earlier ones, so several may be waiting here. The
  // try sits inside the loop so that one failure does not keep the others from being destroyed.
  for (auto& entry : banners_) {
    try {
      entry.ad->Destroy();
    } catch (...) {
      // A view that cannot be destroyed is gone as far as the game is concerned.
    }
  }
  // The handlers go with the entries, so a late failure of a hidden banner no longer asks for
  // another one.
  banners_.clear();
  bannerView.reset();
}

void ZelAdmobController::cargarIncentivado() {
  Log::write("aaa ZelAdmobController-218: cargarIncentivado(); ");
  incentivadoListo = false;
  // The library has a single rewarded video object and owns it; this pointer only refers to it and
  // stays null until the first load is requested.
  rewardBasedVideo = &admob::RewardBasedVideoAd::Instance();
  rewardBasedVideo->LoadAd(crearPeticion(), AdmobIncentivado);
  // Attached afresh each time, replacing the earlier subscriptions: each runs once per event.
  incentivadoCargado_ = rewardBasedVideo->OnAdLoaded.subscribe([this] {
    Log::write("aaa ZelAdmobController-65 Incentivado Listo");
    incentivadoListo = true;
    if (iac) iac->IncentivadoCargado("Admob");
  });
  recompensa_ = rewardBasedVideo->OnAdRewarded.subscribe([this](const admob::Reward&) {
    incentivadoListo = false;
    if (iac) iac->RecompensaIncentivado("Admob");
  });
}

// The index is ignored because one rewarded video serves every placement.
bool ZelAdmobController::isIncentivadoListo(int) {
  return incentivadoListo;
}

void ZelAdmobController::mostrarIncentivado(int indice) {
  // Cleared whether or not the video can be shown, so it reads as not ready until a later load
  // finishes. The choice below asks the library itself instead of this flag.
  incentivadoListo = false;
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
  } else {
    PubliController::cargarSiguienteIncentivado(indice);
  }
}

}  // namespace frente
