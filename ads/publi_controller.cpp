/*
 * Walks each placement's ordered list of network keys until an adapter takes the request, and
 * passes the adapters' notices on to the app's events. A request from the app resets the
 * placement's cursor and asks the first network; an adapter that cannot serve it calls the
 * matching cargarSiguiente method, which resumes at the next key. Start builds the default
 * placements before asking for the configuration, and no adapter is found until
 * inicializarControladoresRedes has filled manejadoresRedes. Interstitial pacing is judged once
 * per request, in cargarInter, and not again for each network.
 */
#include "ads/publi_controller.h"

#include <cstdint>
#include <exception>
#include <stdexcept>

#include "ads/ascii_case.h"
#include "ads/device_codes.h"
#include "platform/core/class_state.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/device/device_info.h"

namespace frente {

using engine::Log;

PubliController* PubliController::publiController = nullptr;
// Cursor n belongs to placement n of the same kind. siguiente checks n against the placements
// alone before indexing both, so the cursor table must never be the shorter one.
std::vector<int> PubliController::indicesCascadaBanner;
std::vector<int> PubliController::indicesCascadaInter;
std::vector<int> PubliController::indicesCascadaIncentivados;
std::vector<int> PubliController::indicesCascadanativos;
std::optional<std::vector<ZelControladorRedParent*>> PubliController::manejadoresRedes;
int PubliController::tiempo_ultimo_inter = 0;
std::string PubliController::pais = "00";
std::string PubliController::idioma = "00";
std::vector<ZelUbicacion> PubliController::ubicacionesBanners;
std::vector<ZelUbicacion> PubliController::ubicacionesInters;
std::vector<ZelUbicacion> PubliController::ubicacionesIncentivados;
std::vector<ZelUbicacion> PubliController::ubicacionesNativos;
bool PubliController::inicializado = false;

namespace {

// Repeats the initial values of the static definitions above; a static added there needs its line
// here too.
const engine::ClassState resetClassFields{[] {
  PubliController::publiController = nullptr;
  for (auto* indices :
       {&PubliController::indicesCascadaBanner, &PubliController::indicesCascadaInter,
        &PubliController::indicesCascadaIncentivados, &PubliController::indicesCascadanativos})
    indices->clear();
  PubliController::manejadoresRedes.reset();
  PubliController::tiempo_ultimo_inter = 0;
  PubliController::pais = "00";
  PubliController::idioma = "00";
  for (auto* ubicaciones :
       {&PubliController::ubicacionesBanners, &PubliController::ubicacionesInters,
        &PubliController::ubicacionesIncentivados, &PubliController::ubicacionesNativos})
    ubicaciones->clear();
  PubliController::inicializado = false;
}};

// How one kind of placement walks its waterfall.
struct Cascada {
  // References to the static tables, so a Cascada built for one call works on the live cursors and
  // placements.
  std::vector<ZelUbicacion>& ubicaciones;
  std::vector<int>& indices;
  const char* nombre;
  const char* etiqueta;
  // Points to a virtual method, so calling it through an adapter runs that adapter's own override.
  void (ZelControladorRed::*mostrar)(int);
};

Cascada cascadaBanner() {
  return {PubliController::ubicacionesBanners, PubliController::indicesCascadaBanner, "banner",
          "Banner", &ZelControladorRed::mostrarBanner};
}
Cascada cascadaInter() {
  return {PubliController::ubicacionesInters, PubliController::indicesCascadaInter, "inter",
          "Inter", &ZelControladorRed::mostrarInterstitial};
}
Cascada cascadaIncentivado() {
  return {PubliController::ubicacionesIncentivados, PubliController::indicesCascadaIncentivados,
          "incentivado", "Incentivado", &ZelControladorRed::mostrarIncentivado};
}

// The negative test comes first because the cast would turn -1 into a huge size. With an empty
// table, as before Start, no index exists.
bool existe(const Cascada& cascada, int n) {
  if (n >= 0 && static_cast<size_t>(n) < cascada.ubicaciones.size()) return true;
  Log::error(std::string("El ") + cascada.nombre + " " + std::to_string(n) +
             " que estás intentando cargar no existe.");
  return false;
}

// Asks one network and returns; the walk goes on only if that adapter calls back. For the order
// {"Admob", "Nuestra"} the first call moves the cursor from 0 to 1 and asks Admob, the second
// moves it to 2 and asks Nuestra, and the third finds position 2 past the end and logs that the
// waterfall is over.
void siguiente(const Cascada& cascada, int n) {
  if (!existe(cascada, n)) return;
  // Advanced before the adapter runs: one that fails at once re-enters this function from inside
  // mostrar, and would otherwise be asked again without end.
  size_t posicion = static_cast<size_t>(cascada.indices[n]++);
  // Copies: the adapter may come back here before this call returns.
  Orden orden = cascada.ubicaciones[n].orden;
  if (!orden || posicion >= orden->size()) {
    Log::write(std::string("La cascada ha terminado sin poder cargar ningún ") + cascada.nombre);
    return;
  }
  std::string clave = (*orden)[posicion];
  ZelControladorRedParent* red = PubliController::getControladorRed(clave);
  // The walk stops here with the cursor already past this key.
  if (!red) {
    Log::error("No hay controlador para la red " + clave);
    return;
  }
  Log::write(std::string("aaa11: Lanzando ") + cascada.etiqueta + " " + red->red);
  (red->*cascada.mostrar)(n);
}

// Runs one adapter call; what it throws is logged after `aviso` and goes no further.
template <class F>
void intentar(F llamada, const std::string& aviso) {
  try {
    llamada();
  } catch (const std::exception& e) {
    Log::error(aviso + e.what());
  } catch (...) {
    Log::error(aviso + "unknown error");
  }
}

// Throws instead of returning an empty list, so that the callers' handlers log why no adapter is
// available.
const std::vector<ZelControladorRedParent*>& manejadores() {
  if (!PubliController::manejadoresRedes)
    throw std::runtime_error("the network adapters are not initialised yet");
  return *PubliController::manejadoresRedes;
}

// Fails in two ways: at() throws for a position beyond the list, and a null entry marks an adapter
// that could not be obtained during initialisation.
ZelControladorRedParent& manejador(size_t i) {
  ZelControladorRedParent* m = manejadores().at(i);
  if (!m) throw std::runtime_error("no network adapter at position " + std::to_string(i));
  return *m;
}

// A default order such as "Admob-Nuestra" split at every "-"; empty pieces stay.
Orden partir(const std::string& orden) {
  std::vector<std::string> claves;
  // Start of the current piece. "a--b" gives "a", "" and "b"; a text without "-" gives a single
  // piece, the whole text.
  size_t from = 0;
  for (size_t at = orden.find('-'); at != std::string::npos; at = orden.find('-', from)) {
    claves.push_back(orden.substr(from, at - from));
    from = at + 1;
  }
  claves.push_back(orden.substr(from));
  return std::make_shared<const std::vector<std::string>>(std::move(claves));
}

// A new event record naming the network that raised the notice.
template <class Args>
Args registro(const std::string& red) {
  Args args;
  args.setRed(red);
  return args;
}

// Raises an interstitial event: a subscriber's failure is not the ad's.
template <class F>
void sinFallosDeSuscriptores(F raise) {
  try {
    raise();
  } catch (...) {
  }
}

// Pattern for the built-in placements of one kind. The prefix must end in "-", because the
// placement's number is appended to it and ZelUbicacion::getIndiceUbicacion reads what follows the
// last "-".
struct Integrada {
  const char* prefijo;
  const char* tipo;
  int width;
  int heigth;
  const char* descripcion;
};

}  // namespace

std::vector<Orden>& PubliController::ordenes(Clase clase) {
  switch (clase) {
    case Clase::Banner:
      return ordenBanners;
    case Clase::Inter:
      return ordenInters;
    case Clase::Incentivado:
      return ordenIncentivados;
    default:
      return ordenNativos;
  }
}

std::vector<ZelUbicacion>& PubliController::ubicaciones(Clase clase) {
  switch (clase) {
    case Clase::Banner:
      return ubicacionesBanners;
    case Clase::Inter:
      return ubicacionesInters;
    case Clase::Incentivado:
      return ubicacionesIncentivados;
    default:
      return ubicacionesNativos;
  }
}

void PubliController::Awake() {
  // The first instance to wake stays registered; a later one does not replace it.
  if (!publiController) publiController = this;
}

void PubliController::Start() {
  // The flag is static, so the Start of a second controller neither rebuilds the placements nor
  // subscribes to screen loads again.
  if (inicializado) return;
  inicializado = true;
  engine::World& world = gameObject().world();
  world.DontDestroyOnLoad(gameObject());
  inicializarVariablesPorDefecto();
  leerDatosApp();
  escenaCargada_ =
      world.sceneLoaded.subscribe([this](const std::string& escena) { alCargarEscena(escena); });
}

void PubliController::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying a duplicate leaves the working
  // controller reachable.
  if (publiController == this) publiController = nullptr;
}

void PubliController::inicializarVariablesPorDefecto() {
  const struct {
    Clase clase;
    const std::vector<std::string>& porDefecto;
    std::vector<int>& indices;
    Integrada integrada;
  } clases[] = {
      {Clase::Banner,
       ordenPorDefectoBanners,
       indicesCascadaBanner,
       {"PorDefecto-Banner-728x90px-", "Banner", 728, 90, "Banner"}},
      {Clase::Inter,
       ordenPorDefectoInters,
       indicesCascadaInter,
       {"PorDefecto-Interstitial-720x1080px-", "Interstitial", 720, 1080, "Interstitial"}},
      {Clase::Incentivado,
       ordenPorDefectoIncentivados,
       indicesCascadaIncentivados,
       {"PorDefecto-Incentivado-720x1080px-", "Incentivado", 720, 1080, "Incentivados"}},
      {Clase::Nativo,
       ordenPorDefectoNativos,
       indicesCascadanativos,
       {"PorDefecto-Nativo-720x720px-", "Nativo", 720, 720, "Nativos"}},
  };
  pais = codigoPais([] { return engine::services().device->country; });
  idioma = codigoIdioma([] { return engine::services().device->displayLanguage; });
  Log::write("aaa: " + pais + " - " + idioma);

  for (const auto& c : clases) {
    // One cursor per default order, all at the first network, which keeps cursors and placements
    // the same length.
    c.indices.assign(c.porDefecto.size(), 0);
    std::vector<Orden>& tabla = ordenes(c.clase);
    std::vector<ZelUbicacion>& ubs = ubicaciones(c.clase);
    tabla.clear();
    ubs.clear();
    for (size_t i = 0; i < c.porDefecto.size(); ++i) {
      Orden orden = partir(c.porDefecto[i]);
      // The table entry and the placement share this one list, and its contents are const, so
      // neither can alter the other's order.
      tabla.push_back(orden);
      const Integrada& d = c.integrada;
      // Ids count from 1 while indices count from 0: the second banner is
      // "PorDefecto-Banner-728x90px-2", which getIndiceUbicacion turns back into 1. The final
      // false makes default interstitials obey the pacing.
      ubs.emplace_back(d.prefijo + std::to_string(i + 1), d.tipo, d.width, d.heigth, orden,
                       d.descripcion, false);
    }
  }
}

void PubliController::inicializarControladoresRedes() {
  // Every slot starts null and has the same position as its object in controladoresRedes. An
  // object that is missing or carries no adapter leaves its slot null, and the loop goes on with
  // the next.
  manejadoresRedes.emplace(controladoresRedes.size(), nullptr);
  for (size_t i = 0; i < controladoresRedes.size(); ++i) {
    intentar(
        [&] {
          engine::GameObject* objeto = controladoresRedes[i];
          if (!objeto)
            throw std::runtime_error("no adapter object at position " + std::to_string(i));
          auto* adaptador = objeto->GetComponent<ZelControladorRedParent>();
          if (!adaptador)
            throw std::runtime_error("the object " + objeto->name() +
                                     " carries no network adapter");
          (*manejadoresRedes)[i] = adaptador;
          // The slot is filled before this call, so an adapter that throws here stays registered
          // and can still be asked for ads.
          adaptador->inicializar(this);
        },
        "aaa PubliController-110: Error en Controladores Redes, no se puede cargar el "
        "ZelControladorRed. ");
  }
  // Calling an empty std::function would throw, so a layout that connects no popup is passed over.
  if (inicializarPopup) inicializarPopup();
}

// Both keys are lowercased, so "ADMOB" in an order finds an adapter whose red is "Admob". A null
// slot met before the match makes manejador throw, which ends the search with null, as does a call
// before the adapters are initialised.
ZelControladorRedParent* PubliController::getControladorRed(const std::string& red) {
  Log::write("aaa PubliController-142: Obteniendo el controlador para la red: " + red);
  const std::string buscada = minusculas(red);
  try {
    for (size_t i = 0; i < manejadores().size(); ++i) {
      ZelControladorRedParent& m = manejador(i);
      if (minusculas(m.red) == buscada) return &m;
    }
  } catch (const std::exception& e) {
    Log::error(
        std::string("aaa PubliController-153: Error obteniendo el controlador para la red: ") +
        e.what());
    return nullptr;
  }
  Log::error("aaa PubliController-123: No hay ningún manejador de red para " + red);
  return nullptr;
}

void PubliController::cargarBanner(int i) {
  if (!existe(cascadaBanner(), i)) return;
  Log::write("aaa PubliController-290: Cargando Banner " + std::to_string(i));
  // Each new request starts again at the first network, wherever the previous walk stopped.
  indicesCascadaBanner[i] = 0;
  cargarSiguienteBanner(i);
}

void PubliController::OcultarBanners() {
  if (!manejadoresRedes) return;
  // The first adapter that fails ends the walk; the ones after it keep their banners.
  for (ZelControladorRedParent* m : *manejadoresRedes) {
    if (!m) return;
    try {
      m->ocultarBanner();
    } catch (...) {
      return;
    }
  }
}

void PubliController::cargarInter(int i) {
  if (!existe(cascadaInter(), i)) return;
  Log::write("aaa11: Cargando Inter " + std::to_string(i));
  indicesCascadaInter[i] = 0;
  // The pacing state partly lives in the instance, so without a registered controller no
  // interstitial is requested. The test sits here and not in cargarSiguienteInter, so the fallback
  // networks of an accepted request are not held back by the time it has just recorded.
  if (!publiController || !publiController->pasaPacing(i)) return;
  cargarSiguienteInter(i);
}

// Applies the configured waits one after another, then the fixed tiempoEntreInterstitials. With
// waits {30, 60} and the last pass at 1000, a request at 1030 is refused because 30 is not more
// than 30, and one at 1031 passes; the next needs 1092 or later. The time is recorded when a
// request passes, whether or not a network then shows anything.
bool PubliController::pasaPacing(int i) {
  const int now = Time_now();
  // Widened to 64 bits so that the subtraction cannot overflow, even after the clock value has
  // wrapped to negative.
  const int64_t elapsed = int64_t{now} - tiempo_ultimo_inter;
  // Such a placement passes at any moment and uses up no configured wait, yet it restarts the
  // count for the others.
  if (ubicacionesInters[i].ignorarTiempos) {
    tiempo_ultimo_inter = now;
    return true;
  }
  if (tiempos_entre_inters &&
      static_cast<size_t>(indice_tiempos_entre_inters) < tiempos_entre_inters->size()) {
    if (elapsed <= (*tiempos_entre_inters)[indice_tiempos_entre_inters]) return false;
    ++indice_tiempos_entre_inters;
    tiempo_ultimo_inter = now;
    return true;
  }
  if (elapsed <= tiempoEntreInterstitials) return false;
  tiempo_ultimo_inter = now;
  return true;
}

void PubliController::mostrarInter(int i) {
  cargarInter(i);
}

void PubliController::ClickMoreApps(int i) {
  // The request goes through the pacing like any other, but the recorded time is put back
  // afterwards. If the last pass was at 1000 and this one passes at 1200, the next interstitial is
  // still measured from 1000.
  const int antes = tiempo_ultimo_inter;
  cargarInter(i);
  tiempo_ultimo_inter = antes;
}

void PubliController::mostrarIncentivado(int i) {
  if (!existe(cascadaIncentivado(), i)) return;
  Log::write("aaa: Cargando Incentivado " + std::to_string(i));
  indicesCascadaIncentivados[i] = 0;
  cargarSiguienteIncentivado(i);
}

void PubliController::cargarIncentivado() {
  Log::write("aaa PubliController-82: cargarIncentivado() ");
  for (size_t i = 0; i < controladoresRedes.size(); ++i) {
    // Each adapter has its own guard, so a null slot or an adapter that throws is logged and the
    // remaining ones still load.
    intentar([i] { manejador(i).cargarIncentivado(); },
             "aaa PubliController-91: Error en Controladores Redes, no se puede cargar el "
             "Incentivado. ");
  }
}

int PubliController::Time_now() {
  // Whole seconds; past 2038 the count wraps as a 32-bit signed int does.
  const auto now = static_cast<int32_t>(engine::WallClock::nowSeconds());
  Log::write("aaa Tiempo desde ultimo inter: " +
             std::to_string(int64_t{now} - tiempo_ultimo_inter));
  return now;
}

void PubliController::cargarSiguienteBanner(int indice_banner) {
  siguiente(cascadaBanner(), indice_banner);
}

void PubliController::cargarSiguienteInter(int indice_inter) {
  siguiente(cascadaInter(), indice_inter);
}

void PubliController::cargarSiguienteIncentivado(int indice_incentivado) {
  siguiente(cascadaIncentivado(), indice_incentivado);
}

void PubliController::InterstitialOpened(const std::string& red) {
  Log::write("aaa PubliController-94: Interstitial Abierto: " + red);
  sinFallosDeSuscriptores(
      [&] { OnInterstitialOpened.invoke(this, registro<InterstitialEventArgs>(red)); });
}

void PubliController::InterstitialCerrado(const std::string& red) {
  sinFallosDeSuscriptores(
      [&] { OnInterstitialClosed.invoke(this, registro<InterstitialEventArgs>(red)); });
}

void PubliController::IncentivadoCargado(const std::string& red) {
  Log::write("aaa PubliController-98: Incentivado Cargado: " + red);
  // Not wrapped in sinFallosDeSuscriptores, unlike the interstitial events: an exception leaving
  // the event reaches the adapter that gave the notice.
  OnIncentivadoCargado.invoke(this, registro<IncentivadoEventArgs>(red));
}

void PubliController::RecompensaIncentivado(const std::string& red) {
  DarRecompensaIncentivado.invoke(this, registro<IncentivadoEventArgs>(red));
  // Written after the event, so the line is absent when a subscriber's exception leaves invoke.
  Log::write("aaa PubliController-88: Dar recompensa: " + red);
}

void PubliController::alCargarEscena(const std::string& escena) {
  // Hiding comes first, so that a banner from the previous screen does not stay on a screen that
  // has none and the new one is not hidden again.
  OcultarBanners();
  // The screen's name is looked for inside the list, so a screen "Menu" also matches an entry
  // "MainMenu". The second list works the other way round: a screen not found in it requests
  // interstitial 0, still subject to the pacing.
  if (escenasConBanners.find(escena) != std::string::npos) cargarBanner(0);
  if (escenasSinInters.find(escena) == std::string::npos) cargarInter(0);
}

}  // namespace frente
