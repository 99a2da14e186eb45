#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_event_args.h"
#include "ads/ad_settings.h"
#include "ads/zel_controlador_red.h"
#include "ads/zel_ubicacion.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
class JsonNode;
}  // namespace engine

namespace frente {

// The mediation controller: the app asks it for a banner, interstitial or rewarded video of a
// placement and it walks that placement's waterfall of networks, spacing interstitials in time.
// It lives for the whole run on an object of the start-up screen; until the app configuration
// from the maker's ad server has been applied it knows no network and shows nothing.
//
// Set in the layout: the fields of PubliControllerSettings (idApp, versionApp, the default orders
// ordenPorDefecto..., tiempoEntreInterstitials, escenasConBanners and escenasSinInters, the
// screen lists tested by substring against the name of each loaded screen), and these below.
class PubliController : public engine::Component, public PubliControllerSettings {
 public:
  using IncentivadoEvent = engine::Event<PubliController*, const IncentivadoEventArgs&>;
  using InterstitialEvent = engine::Event<PubliController*, const InterstitialEventArgs&>;

  // The registered instance, through which the app and the adapters reach the controller.
  static PubliController* publiController;

  // The maker's ad server, such as "https://ads.example"; the configuration comes from there.
  std::string adServer;
  // The objects carrying the network adapters, in the order they are initialised.
  std::vector<engine::GameObject*> controladoresRedes;
  // Prepares the consent popup (its inicializarPopup), connected by the layout; called once,
  // right after the adapters have been initialised.
  std::function<void()> inicializarPopup;

  // Current waterfall of each placement, by placement index; the same arrays as the placements'.
  std::vector<Orden> ordenBanners;
  std::vector<Orden> ordenInters;
  std::vector<Orden> ordenIncentivados;
  std::vector<Orden> ordenNativos;

  // Waterfall cursors: the position of the next network to try.
  static std::vector<int> indicesCascadaBanner;
  static std::vector<int> indicesCascadaInter;
  static std::vector<int> indicesCascadaIncentivados;
  static std::vector<int> indicesCascadanativos;
  // None until the adapters are initialised.
  static std::optional<std::vector<ZelControladorRedParent*>> manejadoresRedes;
  // When the last interstitial request passed the pacing, in Time_now() seconds.
  static int tiempo_ultimo_inter;
  static std::string pais;
  static std::string idioma;

  // From the app configuration: the per-step interstitial waits and the house-ad categories.
  std::optional<std::vector<int>> tiempos_entre_inters;
  int indice_tiempos_entre_inters = 0;
  std::optional<std::vector<std::string>> categories;

  static std::vector<ZelUbicacion> ubicacionesBanners;
  static std::vector<ZelUbicacion> ubicacionesInters;
  static std::vector<ZelUbicacion> ubicacionesIncentivados;
  static std::vector<ZelUbicacion> ubicacionesNativos;
  static bool inicializado;

  IncentivadoEvent OnIncentivadoCargado;
  IncentivadoEvent DarRecompensaIncentivado;
  InterstitialEvent OnInterstitialOpened;
  InterstitialEvent OnInterstitialClosed;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // For the app.
  void cargarBanner(int i);
  void OcultarBanners();
  static void cargarInter(int i);
  void mostrarInter(int i);
  void ClickMoreApps(int i);
  void mostrarIncentivado(int i);
  void cargarIncentivado();
  static int Time_now();

  // For the adapters: try the next network of a placement, and the four notices.
  void cargarSiguienteBanner(int indice_banner);
  static void cargarSiguienteInter(int indice_inter);
  static void cargarSiguienteIncentivado(int indice_incentivado);
  void InterstitialOpened(const std::string& red);
  void InterstitialCerrado(const std::string& red);
  void IncentivadoCargado(const std::string& red);
  void RecompensaIncentivado(const std::string& red);

  static ZelControladorRedParent* getControladorRed(const std::string& red);
  void inicializarVariablesPorDefecto();
  void inicializarControladoresRedes();

  // The app configuration: the request, and applying its answer (ads/app_configuration.cpp).
  void leerDatosApp();
  std::string direccionDatosApp() const;
  // Applies an answer body up to the adapters' initialisation; throws at the first failure,
  // leaving what the earlier steps applied.
  void aplicarDatosApp(std::string_view body);
  // An answer read, not yet applied. Reading (the costly part: parsing the document and taking
  // the values out) touches nothing of the controller's, so it may run off the main thread;
  // applying is quick and happens on it. What the reading took before it failed is applied
  // before the failure is thrown, as if read and applied step by step.
  struct DatosApp {
    int pasosLeidos = 0;  // of the three values below, in order
    int tiempoEntreInterstitials = 60;
    std::optional<std::vector<int>> tiempos_entre_inters;
    std::optional<std::vector<std::string>> categories;
    std::optional<std::vector<ZelUbicacion>> ubicaciones;  // read when all three were
    std::optional<std::string> fallo;                      // why the reading stopped
  };
  static DatosApp leerDatosApp(std::string_view body);
  void aplicarDatosApp(DatosApp datos);
  static std::optional<std::vector<ZelUbicacion>> GetUbicacionesFromJson(
      const engine::JsonNode& jsonNode);
  static std::optional<std::vector<int>> GetIntArray(const engine::JsonNode& jsonNode);
  static std::optional<std::vector<std::string>> GetStringArray(const engine::JsonNode& jsonNode);
  void asignarOrdenRedesEnUbicaciones(const std::optional<std::vector<ZelUbicacion>>& ubs);
  static void asignarUbicaciones(const std::optional<std::vector<ZelUbicacion>>& ubs);

 private:
  enum class Clase { Banner, Inter, Incentivado, Nativo };
  std::vector<Orden>& ordenes(Clase clase);
  static std::vector<ZelUbicacion>& ubicaciones(Clase clase);
  // The kind of a configured placement, none for a kind the game does not know; throws for a
  // placement whose kind was sent as null.
  static std::optional<Clase> claseDe(const ZelUbicacion& ubicacion);
  // Entry n of a per-kind table, or the failure of an index the kind does not have.
  template <class T>
  static T& entrada(std::vector<T>& tabla, int n, const ZelUbicacion& ubicacion);

  engine::Routine datosApp();
  void alCargarEscena(const std::string& escena);
  // The interstitial pacing: true when the request of placement i passes.
  bool pasaPacing(int i);

  engine::Subscription escenaCargada_;
};

}  // namespace frente
