#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/zel_controlador_red.h"
#include "ads/zel_ubicacion.h"
#include "house/zel_campanya.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
class JsonNode;
class Text;
class WebView;
}  // namespace engine

namespace frente {

// The maker's own house ads, network key "Nuestra". Once per run it asks the maker's ad server
// for the campaigns that suit the device and the app, and shows their pages (or the maker's
// default pages) in the in-app web view: a banner along the bottom, interstitials and rewarded
// pages full screen below a strip with a close button. A rewarded page stays locked for 15
// seconds with a countdown; closing it afterwards earns the reward. Any address can be opened
// in the interstitial view (policy pages). The layout hands it the panels the pages show in
// (screens/house_ad_panels.cpp).
class ZelNuestraController : public ZelControladorRedParent {
 public:
  ZelNuestraController();

  // Campaigns.
  PubliController* iac = nullptr;
  using Campanyas = std::vector<std::shared_ptr<const ZelCampanya>>;  // a slot may be empty
  std::optional<Campanyas> campanyas;
  int indiceCampanya = 0;

  // Display.
  engine::WebView* webViewInter = nullptr;
  engine::WebView* webViewBanner = nullptr;
  engine::WebView* webViewIncentivado = nullptr;
  // Set in the layout: the interstitial panel (a strip behind its close button) with the holder
  // the page views hang under, the banner panel, and the rewarded panel with its close button,
  // which the countdown covers while the page is locked.
  engine::GameObject* interstitialPanel = nullptr;
  engine::GameObject* pageHolder = nullptr;
  engine::GameObject* bannerPanel = nullptr;
  engine::GameObject* rewardedPanel = nullptr;
  engine::GameObject* botonCerrarInterstitial = nullptr;
  engine::GameObject* botonCerrarIncentivado = nullptr;
  engine::GameObject* contador = nullptr;
  // The countdown's label, found under contador when the controller starts.
  engine::Text* contadorIncentivadoTexto = nullptr;
  static bool inicializado;
  int64_t incentivadoBloqueadoHasta = 0;
  // The last started instance: the consent popup and the menu open pages through it.
  static ZelNuestraController* esta;

  // Set in the layout: the maker's ad and web servers, and where the app's own pages are.
  std::string adServer;
  std::string webServer;
  std::filesystem::path carpetaAssets;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void inicializar(PubliController* publiController) override;
  bool isIncentivadoListo(int indice) override;
  void mostrarBanner(int indice) override;
  void mostrarIncentivado(int indice) override;
  void mostrarInterstitial(int indice) override;
  void ocultarBanner() override;
  void cargarIncentivado() override;

  void mostrarURL(const std::string& url_externo);
  void clickCerrarInter();
  void clickCerrarIncentivado();
  void ajustarBotonCerrar();
  void linkDirectoAURL(const std::string& url_externo);
  static void linkDIrectoAURLEstatico(const std::string& url_externo);

  // The campaign request and the reading of its reply.
  engine::Routine solicitarCampanyas();
  std::optional<std::string> direccionCampanyas() const;
  static std::optional<Campanyas> GetCampanyasFromJson(const engine::JsonNode& jsonNode);
  static std::optional<std::vector<Recurso>> GetRecursosFromJson(const engine::JsonNode* jsonNode);

  // The campaign rotation for one kind: a creative and its campaign, or how it ended.
  enum class Fin { Elegido, Fallido, Agotado };
  struct Eleccion {
    Fin fin = Fin::Fallido;
    Recurso recurso;
    std::shared_ptr<const ZelCampanya> campanya;
  };
  Eleccion rotar(Recurso (ZelCampanya::*elegir)() const);

  // Sizes of the close buttons and the countdown, in screen pixels, for a w x h screen.
  struct GeometriaCierre {
    int lado;            // both buttons are lado x lado
    int interX, interY;  // anchored positions from the top-left corner, y up
    int incentivadoX, incentivadoY;
    int fuenteContador;
  };
  static GeometriaCierre geometriaCierre(int w, int h);

 private:
  enum class Vista { Banner, Inter, Incentivado };
  // The address of an interstitial or rewarded page: the creative the rotation chose, or the
  // default page; none when the rotation was exhausted or the default page has no placement.
  std::optional<std::string> direccionPagina(const Eleccion& e,
                                             const std::vector<ZelUbicacion>& ubicaciones,
                                             int indice, const char* porDefecto,
                                             const char* avisoCampanya);
  engine::WebView& crearVista(Vista vista, engine::GameObject* padre);
  bool cargar(engine::WebView& vista, const std::string& address);
  // Loads a full-screen page below the top strip and shows it over the game; false when the
  // address cannot be loaded (the view stays hidden).
  bool openFullScreen(engine::WebView& vista, const std::string& address);
  void abrirEnPanelInter(engine::WebView& vista, const std::string& address);
  void mostrarPanelInter(bool visible);
  void alFrente();
  void cerrarVista(engine::WebView*& vista);

  bool atrasPulsado_ = false;
  engine::Subscription atras_;
  engine::Subscription destruidos_;
};

}  // namespace frente
