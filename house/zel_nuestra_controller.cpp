// The display side of the house ads: banner, interstitial and rewarded pages in the web view,
// pages opened by address, the close buttons and the rewarded lock.
#include "house/zel_nuestra_controller.h"

#include <exception>

#include "ads/ad_settings.h"
#include "ads/publi_controller.h"
#include "house/house_page_address.h"
#include "platform/core/class_state.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/device/back_key.h"
#include "platform/device/device_info.h"
#include "platform/media/address_opener.h"
#include "platform/ui/covering_view.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/web/web_engine.h"
#include "platform/web/web_view.h"
#include "shell/look.h"

namespace frente {

using engine::GameObject;
using engine::Log;
using engine::WebView;

bool ZelNuestraController::inicializado = false;
ZelNuestraController* ZelNuestraController::esta = nullptr;

namespace {

// Both class-wide fields return here to the values they start with. They outlive any single
// controller, so a static added to the class has to be added here as well, or it would keep its
// old value.
const engine::ClassState resetClassFields{[] {
  ZelNuestraController::inicializado = false;
  ZelNuestraController::esta = nullptr;
}};

constexpr const char* kRed = "Nuestra";
constexpr int kBloqueoSegundos = 15;

// The texts each kind of view logs: script message, error, page loaded.
struct TextosVista {
  const char* mensaje;
  const char* error;
  const char* cargada;
};

int altoPantalla() {
  return engine::services().device->screenHeight;
}

int anchoPantalla() {
  return engine::services().device->screenWidth;
}

// A placement's id, none when the index has no placement.
std::optional<std::string> idUbicacion(const std::vector<ZelUbicacion>& ubicaciones, int indice) {
  // With three placements the indices 0 to 2 pass, while -1 and 3 give none. The size is cast to
  // int so that a negative index is compared as a signed number.
  if (indice < 0 || indice >= static_cast<int>(ubicaciones.size())) return std::nullopt;
  return ubicaciones[static_cast<size_t>(indice)].id;
}

ContextoPagina contextoDe(const ZelNuestraController::Eleccion& e,
                          std::optional<std::string> ubicacion) {
  // Needs a choice that ended in Fin::Elegido, because the creative and the campaign are both
  // dereferenced without a check. The placement may be missing.
  return {e.recurso->url, e.campanya->id_app, e.recurso->id, e.campanya->id, std::move(ubicacion)};
}

// Canvas units per screen pixel: the close buttons are sized in pixels.
float unidadesPorPixel() {
  engine::World* world = engine::services().world;
  int h = altoPantalla();
  // A canvas 960 units high on a screen of 1920 pixels gives 0.5 units per pixel. Without a world,
  // or with a height of 0, the factor is 1, which also avoids a division by zero.
  return world && h > 0 ? world->canvasSize().y / static_cast<float>(h) : 1.0f;
}

}  // namespace

ZelNuestraController::ZelNuestraController() {
  red = kRed;
  nombrePublico = "Quillow";
  linkPoliticas = AdSettings::current().servers.webServer + "/vep/htmls/quillow_gdpr.html";
}

void ZelNuestraController::Awake() {
  // The press is only remembered here; Update() acts on it, so closing views and the reports that
  // follow happen within the controller's own update.
  atras_ = engine::BackKey::pressed().subscribe([this] { atrasPulsado_ = true; });
  // Views go with their objects: a banner with its screen, any view at the end of the run.
  destruidos_ = gameObject().world().objectDestroyed.subscribe([this](GameObject& gone) {
    for (WebView** vista : {&webViewInter, &webViewBanner, &webViewIncentivado}) {
      // Clearing the member that pointed to the destroyed object keeps later tests such as the one
      // in cerrarVista() from reaching a view that no longer exists.
      if (*vista && &(*vista)->gameObject() == &gone) *vista = nullptr;
    }
  });
}

void ZelNuestraController::Start() {
  // Only the first controller started since the flag was reset is kept across screen changes;
  // later ones go with their screen.
  if (!inicializado) gameObject().world().DontDestroyOnLoad(gameObject());
  inicializado = true;
  // The label has to be found before ajustarBotonCerrar() runs, since that call also sets its font
  // size.
  if (contador) contadorIncentivadoTexto = contador->GetComponentInChildren<engine::Text>();
  if (contadorIncentivadoTexto) contadorIncentivadoTexto->text = "22";
  ajustarBotonCerrar();
  esta = this;
}

void ZelNuestraController::OnDestroy() {
  // A controller started later may already have taken over esta, so only the current holder clears
  // it.
  if (esta == this) esta = nullptr;
}

void ZelNuestraController::Update() {
  // One press tries both kinds of page. The flag is cleared first and a locked rewarded page
  // ignores the attempt, so a press made during the countdown is dropped and not carried out when
  // the lock ends.
  if (atrasPulsado_) {
    atrasPulsado_ = false;
    clickCerrarInter();
    clickCerrarIncentivado();
  }
  // Zero means that no lock is running. With a lock until 1015, a clock of 1005 shows "10" and
  // 1015 shows "0", still locked; at 1016 the remainder is -1, the lock is cleared and the
  // countdown uncovers the close button.
  if (incentivadoBloqueadoHasta >= 1) {
    int64_t restante = incentivadoBloqueadoHasta - PubliController::Time_now();
    Log::write("aaa: descontando=> " + std::to_string(restante));
    if (contadorIncentivadoTexto) contadorIncentivadoTexto->text = std::to_string(restante);
    if (restante < 0) {
      incentivadoBloqueadoHasta = 0;
      if (contador) contador->SetActive(false);
      Log::write("aaa: TIEMPO!!!! ");
    }
  }
}

void ZelNuestraController::inicializar(PubliController* publiController) {
  // The controller is stored before the campaign request starts, so the routine can already rely
  // on iac.
  iac = publiController;
  StartCoroutine(solicitarCampanyas());
}

// The index plays no part: a rewarded show can fall back on the default page, so readiness does
// not depend on campaigns having arrived.
bool ZelNuestraController::isIncentivadoListo(int) {
  return true;
}

void ZelNuestraController::cargarIncentivado() {
  // Nothing is fetched in advance. The load is reported as done at once, and the page itself is
  // loaded when it is shown.
  if (PubliController::publiController) PubliController::publiController->IncentivadoCargado(kRed);
}

ZelNuestraController::GeometriaCierre ZelNuestraController::geometriaCierre(int w, int h) {
  // Everything but interX depends on the height alone, in whole-number division. A 1080 x 1920
  // screen gives buttons of 120 pixels, the interstitial one centred at (952, -60), the rewarded
  // one at (60, -60), and a countdown font of 32.
  return {h / 16, w - h / 15, -(h / 32), h / 32, -(h / 32), h / 60};
}

void ZelNuestraController::ajustarBotonCerrar() {
  GeometriaCierre g = geometriaCierre(anchoPantalla(), altoPantalla());
  float u = unidadesPorPixel();
  auto colocar = [&](GameObject* boton, int x, int y) {
    if (!boton) return;
    engine::RectTransform& r = boton->rect();
    // Anchored to the top-left corner and placed by its centre, a button 120 pixels high at y -60
    // covers exactly the top 120 pixels, the strip that openFullScreen() leaves free above the
    // page.
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {x * u, y * u};
    r.sizeDelta = {g.lado * u, g.lado * u};
  };
  colocar(botonCerrarInterstitial, g.interX, g.interY);
  colocar(botonCerrarIncentivado, g.incentivadoX, g.incentivadoY);
  if (contadorIncentivadoTexto) contadorIncentivadoTexto->fontSize = g.fuenteContador * u;
}

WebView& ZelNuestraController::crearVista(Vista vista, GameObject* padre) {
  // The text sets are static because the callbacks given to Init() hold a reference to one of them
  // and run after this method has returned.
  static const TextosVista kBanner{"aaa ZelNuestraController-193: CallFromJS[",
                                   "aaa ZelNuestraController-199:2 CallOnError[",
                                   "aaa ZelNuestraController-207: CallOnLoaded["};
  static const TextosVista kIncentivado{"aaa ZelNuestraController-419: CallFromJS[",
                                        "aaa ZelNuestraController-425:2 CallOnError[",
                                        "aaa ZelNuestraController-433: CallOnLoaded["};
  static const TextosVista kInter{"aaa ZelNuestraController-373: CallFromJS[",
                                  "aaa ZelNuestraController-379:2 CallOnError[",
                                  "aaa ZelNuestraController-387: CallOnLoaded["};
  const TextosVista& textos = vista == Vista::Banner        ? kBanner
                              : vista == Vista::Incentivado ? kIncentivado
                                                            : kInter;
  const char* nombre = vista == Vista::Banner        ? "webViewBanner"
                       : vista == Vista::Incentivado ? "webViewIncentivado"
                                                     : "webViewInter";
  GameObject& objeto = gameObject().world().CreateObject(nombre, padre);
  WebView& view = objeto.AddComponent<WebView>();
  view.background = look::kBackground;
  // Interstitial and rewarded pages lie over the whole game, as their own views on a phone.
  if (vista != Vista::Banner) objeto.AddComponent<engine::CoveringView>();
  WebView* self = &view;
  view.Init({[&textos](const std::string& m) { Log::write(textos.mensaje + m + "]"); },
             [&textos](const std::string& e) { Log::warning(textos.error + e + "]"); },
             [&textos, self](const std::string& url) {
               Log::write(textos.cargada + url + "]");
               // The page tells its user agent back through the bridge; only logged.
               self->EvaluateJavaScript(std::string("window.webkit.messageHandlers.") +
                                        engine::WebEngine::kBridge +
                                        ".postMessage('ua=' + navigator.userAgent)");
             }});
  return view;
}

bool ZelNuestraController::cargar(WebView& vista, const std::string& address) {
  // The address is first resolved against the app's own pages and the data folder; when that
  // yields nothing, the view is left untouched. True means only that loading was started: a page
  // that fails later is reported through the view's error callback.
  std::optional<std::string> cargable =
      direccionCargable(address, carpetaAssets, engine::services().device->persistentDataPath);
  if (!cargable) return false;
  vista.Load(*cargable);
  return true;
}

// Without an interstitial panel in the layout the close button is not switched either.
void ZelNuestraController::mostrarPanelInter(bool visible) {
  if (!interstitialPanel) return;
  // Page views hang under the panel's holder like native views over the game: they show
  // whatever the panel does. The panel itself is the strip behind the close button.
  if (auto* fondo = interstitialPanel->GetComponent<engine::Image>()) fondo->setEnabled(visible);
  if (botonCerrarInterstitial) botonCerrarInterstitial->SetActive(visible);
}

void ZelNuestraController::alFrente() {
  // Full-screen pages lie over everything made before them, the consent popup included.
  gameObject().SetAsLastSibling();
}

bool ZelNuestraController::openFullScreen(WebView& vista, const std::string& address) {
  // The second margin is the top one: 120 pixels on a screen 1920 high, the same h / 16 as the
  // side of the close buttons. Changing one without the other would make the button overlap the
  // page or leave a gap.
  vista.SetMargins(0, altoPantalla() / 16, 0, 0);
  ajustarBotonCerrar();
  // Loading comes before the view is moved and shown, so a refused address never puts an empty
  // page over the game.
  if (!cargar(vista, address)) return false;
  if (pageHolder) vista.gameObject().setParent(*pageHolder);
  vista.SetVisibility(true);
  return true;
}

void ZelNuestraController::abrirEnPanelInter(WebView& vista, const std::string& address) {
  if (!openFullScreen(vista, address)) return;
  mostrarPanelInter(true);
  alFrente();
}

// Takes the member itself by reference, so that it is null afterwards. The other methods read a
// null member as "no page open", and a second call does nothing.
void ZelNuestraController::cerrarVista(WebView*& vista) {
  if (!vista) return;
  gameObject().world().Destroy(vista->gameObject());
  vista = nullptr;
}

void ZelNuestraController::mostrarBanner(int indice) {
  Eleccion e = rotar(&ZelCampanya::getBanner);
  std::optional<std::string> ubicacion = idUbicacion(PubliController::ubicacionesBanners, indice);
  std::string address;
  // A banner has a fallback for both other endings: exhausted and failed rotations alike get the
  // default page, and a missing placement does not stop it. Interstitials and rewarded pages are
  // stricter, see direccionPagina().
  if (e.fin == Fin::Elegido) {
    address = direccionConContexto(contextoDe(e, ubicacion));
  } else {
    address = direccionConContexto({webServer + "/publi/htmls/defaultBannerAndroid.html", -1,
                                    "bannerDefecto", "defecto", ubicacion});
  }
  if (webViewBanner) webViewBanner->gameObject().SetActive(false);
  webViewBanner = &crearVista(Vista::Banner, nullptr);
  // The page starts 93 % of the way down: on a screen 1920 high the top margin is 1785 pixels,
  // which leaves 135 for the banner.
  webViewBanner->SetMargins(0, static_cast<int>(static_cast<float>(altoPantalla()) * 0.93f), 0, 0);
  if (cargar(*webViewBanner, address)) webViewBanner->SetVisibility(true);
}

void ZelNuestraController::ocultarBanner() {
  if (webViewBanner) webViewBanner->SetVisibility(false);
  if (bannerPanel) bannerPanel->SetActive(false);
}

std::optional<std::string> ZelNuestraController::direccionPagina(
    const Eleccion& e, const std::vector<ZelUbicacion>& ubicaciones, int indice,
    const char* porDefecto, const char* avisoCampanya) {
  // An exhausted rotation shows nothing at all, whereas a failed one goes on to the default page
  // below.
  if (e.fin == Fin::Agotado) return std::nullopt;
  std::optional<std::string> ubicacion = idUbicacion(ubicaciones, indice);
  // A chosen creative is shown even when the index has no placement; its context then simply
  // carries none.
  if (e.fin == Fin::Elegido) {
    std::string address = direccionConContexto(contextoDe(e, ubicacion));
    Log::write(avisoCampanya + address);
    return address;
  }
  // The default pages need their placement: without one the show stops here.
  if (!ubicacion) {
    Log::warning("aaa ZelNuestraController: no placement " + std::to_string(indice) + " for " +
                 porDefecto);
    return std::nullopt;
  }
  // The -1 stands where a campaign would give its app id, and the two names where the creative's
  // and the campaign's ids go. Rewarded default pages carry the same names.
  return direccionConContexto(
      {webServer + porDefecto, -1, "interPorDefecto", "CampanyaPorDefecto", ubicacion});
}

void ZelNuestraController::mostrarInterstitial(int indice) {
  // A standard exception thrown while the opening is being reported is swallowed, so it cannot
  // keep the page from being shown.
  try {
    if (PubliController::publiController)
      PubliController::publiController->InterstitialOpened(kRed);
  } catch (const std::exception&) {
  }
  std::optional<std::string> address =
      direccionPagina(rotar(&ZelCampanya::getInter), PubliController::ubicacionesInters, indice,
                      "/publi/htmls/defaultInterAndroid.html", "aaa ZelNuestraController-357: ");
  if (!address) return;
  Log::write("aaa ZelNuestraController-365: " + *address);
  // The previous page is closed only once there is an address to replace it with. Overwriting
  // webViewInter without this would leave the old view on screen with no pointer left to close it;
  // closing also reports the old interstitial as closed.
  clickCerrarInter();
  webViewInter = &crearVista(Vista::Inter, nullptr);
  abrirEnPanelInter(*webViewInter, *address);
}

void ZelNuestraController::mostrarIncentivado(int indice) {
  std::optional<std::string> address = direccionPagina(
      rotar(&ZelCampanya::getIncentivado), PubliController::ubicacionesIncentivados, indice,
      "/publi/htmls/defaultIncentivadoAndroid.html", "aaa ZelNuestraController-399: ");
  if (!address) return;
  Log::write("aaa ZelNuestraController-411: " + *address);
  // A rewarded page still open would stay on screen with nothing left to close it: it goes,
  // without a reward.
  cerrarVista(webViewIncentivado);
  webViewIncentivado = &crearVista(Vista::Incentivado, nullptr);
  // When the address cannot be loaded, the method ends before the lock is set, so no countdown
  // starts for a page that never appeared.
  if (!openFullScreen(*webViewIncentivado, *address)) return;
  if (rewardedPanel) rewardedPanel->SetActive(true);
  alFrente();
  // With the clock at 1000 the lock is set to 1015. From here on Update() counts down, and
  // clickCerrarIncentivado() refuses to close until the value is back to 0.
  incentivadoBloqueadoHasta = PubliController::Time_now() + kBloqueoSegundos;
  Log::write("aaa: empezando=> " + std::to_string(incentivadoBloqueadoHasta));
  if (contador) contador->SetActive(true);
}

void ZelNuestraController::mostrarURL(const std::string& url_externo) {
  // The page uses the interstitial's view and panel, so an open interstitial has to go first, and
  // the same close button and back key close this page too.
  clickCerrarInter();
  webViewInter = &crearVista(Vista::Inter, nullptr);
  abrirEnPanelInter(*webViewInter, url_externo);
}

void ZelNuestraController::clickCerrarInter() {
  // The closing is reported only if a view was really open, which makes the call harmless as
  // preparation for a new page. The panel is hidden either way.
  if (webViewInter) {
    cerrarVista(webViewInter);
    if (PubliController::publiController)
      PubliController::publiController->InterstitialCerrado(kRed);
  }
  mostrarPanelInter(false);
}

void ZelNuestraController::clickCerrarIncentivado() {
  // The lock holds for the close button and the back key alike, since both end up here.
  if (incentivadoBloqueadoHasta > 0) return;
  if (rewardedPanel) rewardedPanel->SetActive(false);
  // The reward depends on a view being open, and cerrarVista() clears the pointer before it is
  // reported. A second press therefore finds null and earns nothing more.
  if (webViewIncentivado) {
    cerrarVista(webViewIncentivado);
    if (PubliController::publiController)
      PubliController::publiController->RecompensaIncentivado(kRed);
  }
}

void ZelNuestraController::linkDirectoAURL(const std::string& url_externo) {
  linkDIrectoAURLEstatico(url_externo);
}

void ZelNuestraController::linkDIrectoAURLEstatico(const std::string& url_externo) {
  // A failure ends in the log only; the caller is not told that nothing opened.
  if (!engine::services().openAddress->open(url_externo))
    Log::warning("aaa ZelNuestraController: nothing could open " + url_externo);
}

}  // namespace frente
