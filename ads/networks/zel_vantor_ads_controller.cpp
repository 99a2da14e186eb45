/*
 * Turns the controller's requests into calls on the Vantor SDK, and the SDK's notices into calls
 * on the controller. inicializar registers the listener and starts a first video load, so that a
 * later mostrarInterstitial may find the video ready; if it is not, the request goes back to the
 * waterfall. Banners are loaded first and shown from the load callback. The listener keeps no
 * pointer to the adapter: it reaches the controller through the static publiController and the
 * banner placement through the static ultimoIndiceBanner.
 */
#include "ads/networks/zel_vantor_ads_controller.h"

#include <memory>

#include "ads/ad_settings.h"
#include "ads/publi_controller.h"
#include "platform/core/class_state.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace frente {

namespace vantor = engine::sdk::vantor;
using engine::Log;

int ZelVantorAdsController::ultimoIndiceBanner = 0;

namespace {

const engine::ClassState resetClassFields{[] { ZelVantorAdsController::ultimoIndiceBanner = 0; }};

constexpr const char* kVideo = "video";
constexpr const char* kBanner = "banner";

// Gives OnVantorAdsDidFinish its log text; any result other than Finished or Skipped reads as
// "Failed".
const char* resultado(vantor::ShowResult result) {
  switch (result) {
    case vantor::ShowResult::Finished:
      return "Finished";
    case vantor::ShowResult::Skipped:
      return "Skipped";
    default:
      return "Failed";
  }
}

}  // namespace

ZelVantorAdsController::ZelVantorAdsController() {
  red = "Vantor";
  nombrePublico = "Vantor Ads";
  // Read once, at construction: a later change of webServer does not reach this link.
  linkPoliticas = AdSettings::current().servers.webServer + "/vep/htmls/vantor_gdpr.html";
}

void ZelVantorAdsController::Start() {
  // The object has to outlive screen changes, because the controller keeps a plain pointer to this
  // adapter in manejadoresRedes and the banner callbacks capture this.
  gameObject().world().DontDestroyOnLoad(gameObject());
  inicializado = true;
}

void ZelVantorAdsController::inicializar(PubliController* publiController) {
  iac = publiController;
  vantor::Advertisement::Initialize(appID, modoTest);
  // Registered before the first load, so that the listener is in place for that load's notices.
  vantor::Advertisement::AddListener(std::make_shared<InterListener>());
  vantor::Advertisement::Load(kVideo);
}

void ZelVantorAdsController::mostrarBanner(int indice) {
  Log::write("aaa: ZelVantorAdsController 40-> Cargando Banner Vantor");
  // Stored before the load starts: OnVantorAdsDidError receives only a message, so this is how it
  // knows which placement to move on.
  ultimoIndiceBanner = indice;
  vantor::Advertisement::Banner::SetPosition(vantor::BannerPosition::BottomCenter);
  vantor::Advertisement::Banner::Load(
      kBanner, {[this] { bannerCargado(); }, [this](const std::string& m) { bannerError(m); }});
}

void ZelVantorAdsController::bannerCargado() {
  Log::write("aaa: Banner VantorAds-> bannerCargado event received");
  vantor::Advertisement::Banner::Show(kBanner);
}

void ZelVantorAdsController::bannerError(const std::string& m) {
  // Only logged: the listener's error moves the waterfall on.
  Log::warning("aaa: Banner VantorAds-> bannerError event received: " + m);
}

void ZelVantorAdsController::mostrarInterstitial(int indice) {
  Log::write("aaa:  VantorAds MostrarInterstitial");
  // The waterfall cursor was advanced before this call, so handing the placement back tries the
  // network after this one. With the order "Vantor-Nuestra" the cursor already stands at 1 and
  // Nuestra is asked next.
  if (!vantor::Advertisement::IsReady(kVideo)) {
    PubliController::cargarSiguienteInter(indice);
    return;
  }
  if (iac) iac->InterstitialOpened("Vantor");
  vantor::Advertisement::Show(kVideo);
  // Requests the next video straight away, to give it time to become ready before the next
  // interstitial request.
  vantor::Advertisement::Load(kVideo);
}

void ZelVantorAdsController::ocultarBanner() {
  vantor::Advertisement::Banner::Hide();
}

void ZelVantorAdsController::cargarIncentivado() {}

bool ZelVantorAdsController::isIncentivadoListo(int) {
  return false;
}

void ZelVantorAdsController::mostrarIncentivado(int) {}

void ZelVantorAdsController::InterListener::OnVantorAdsReady(const std::string& placementId) {
  Log::write("aaa: VantorAds-> OnVantorAdsReady: " + placementId);
}

void ZelVantorAdsController::InterListener::OnVantorAdsDidError(const std::string& message) {
  Log::warning("aaa: VantorAds-> OnVantorAdsDidError: " + message);
  // The pointer is null before a controller registers and after the registered one is destroyed,
  // so each notice tests it.
  if (PubliController::publiController)
    PubliController::publiController->cargarSiguienteBanner(ultimoIndiceBanner);
}

void ZelVantorAdsController::InterListener::OnVantorAdsDidStart(const std::string& placementId) {
  if (PubliController::publiController)
    PubliController::publiController->InterstitialOpened("Vantor");
  Log::write("aaa: VantorAds-> OnVantorAdsDidStart: " + placementId);
}

void ZelVantorAdsController::InterListener::OnVantorAdsDidFinish(const std::string& placementId,
                                                                 vantor::ShowResult result) {
  // The closing is reported whatever the result, so a skipped or failed video also raises the
  // closed event.
  if (PubliController::publiController)
    PubliController::publiController->InterstitialCerrado("Vantor");
  Log::write("aaa: VantorAds-> OnVantorAdsDidFinish: " + placementId + " " + resultado(result));
}

}  // namespace frente
