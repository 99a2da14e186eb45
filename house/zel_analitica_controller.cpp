/*
 * Gathers the device and app data into class-level fields and reports a new installation until the
 * server has confirmed it. Awake starts or reactivates the app-events SDK. Start runs the data
 * step if needed, then builds the report's address and sends it in a coroutine. Two flags control
 * the repeats: inicializada guards the data step for this run, and the stored registrada guards
 * the report across runs.
 */
#include "house/zel_analitica_controller.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>

#include "keys/stored_settings.h"
#include "platform/core/application.h"
#include "platform/core/class_state.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/core/time.h"
#include "platform/device/device_info.h"
#include "platform/device/host_platform.h"
#include "platform/net/http.h"
#include "platform/net/percent_encode.h"
#include "platform/sdk/app_events_sdk.h"
#include "platform/store/player_prefs.h"

namespace frente {

using engine::Log;
using engine::sdk::appevents::FB;

int ZelAnaliticaController::IDApp = 0;
std::string ZelAnaliticaController::Version = "1";
std::string ZelAnaliticaController::app_name;
std::string ZelAnaliticaController::plataforma = "-";
std::string ZelAnaliticaController::pais = "00";
std::string ZelAnaliticaController::idioma = "00";
std::string ZelAnaliticaController::id_telefono;
bool ZelAnaliticaController::inicializada = false;

namespace {

// These values repeat the initialisers above, and the two must be changed together, or a reset
// would leave a state different from a fresh launch.
const engine::ClassState resetClassFields{[] {
  ZelAnaliticaController::IDApp = 0;
  ZelAnaliticaController::Version = "1";
  ZelAnaliticaController::app_name.clear();
  ZelAnaliticaController::plataforma = "-";
  ZelAnaliticaController::pais = "00";
  ZelAnaliticaController::idioma = "00";
  ZelAnaliticaController::id_telefono.clear();
  ZelAnaliticaController::inicializada = false;
}};

// The system language, by the English name the device reports, to the code the maker's servers
// use.
struct CodigoIdioma {
  // Matched exactly, including case and hyphen, so "Serbo-Croatian" must be spelled as the device
  // reports it.
  std::string_view idioma;
  std::string_view codigo;
};
constexpr CodigoIdioma kCodigos[] = {
    {"Afrikaans", "AF"},  {"Arabic", "AR"},     {"Basque", "EU"},    {"Belarusian", "BY"},
    {"Bulgarian", "BG"},  {"Catalan", "CA"},    {"Chinese", "ZH"},   {"Czech", "CS"},
    {"Danish", "DA"},     {"Dutch", "NL"},      {"English", "EN"},   {"Estonian", "ET"},
    {"Faroese", "FO"},    {"Finnish", "FI"},    {"French", "FR"},    {"German", "DE"},
    {"Greek", "EL"},      {"Hebrew", "IW"},     {"Hungarian", "HU"}, {"Icelandic", "IS"},
    {"Indonesian", "IN"}, {"Italian", "IT"},    {"Japanese", "JA"},  {"Korean", "KO"},
    {"Latvian", "LV"},    {"Lithuanian", "LT"}, {"Norwegian", "NO"}, {"Polish", "PL"},
    {"Portuguese", "PT"}, {"Romanian", "RO"},   {"Russian", "RU"},   {"Serbo-Croatian", "SH"},
    {"Slovak", "SK"},     {"Slovenian", "SL"},  {"Spanish", "ES"},   {"Swedish", "SV"},
    {"Thai", "TH"},       {"Turkish", "TR"},    {"Ukrainian", "UK"}, {"Vietnamese", "VI"},
};

std::string sinEspacios(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

void ZelAnaliticaController::Awake() {
  // The SDK outlives this component, so on a later menu it may be ready already and only needs
  // activating.
  if (FB::IsInitialized()) {
    FB::ActivateApp();
  } else {
    // The callbacks capture nothing and call static methods, so they stay valid after this
    // component is destroyed.
    FB::Init([] { InitCallback(); }, [](bool isGameShown) { OnHideUnity(isGameShown); });
  }
}

void ZelAnaliticaController::InitCallback() {
  if (FB::IsInitialized()) {
    FB::ActivateApp();
  } else {
    Log::error("Failed to Initialize the Facebook SDK");
  }
}

void ZelAnaliticaController::OnHideUnity(bool isGameShown) {
  engine::Time::timeScale = isGameShown ? 1 : 0;
}

void ZelAnaliticaController::Start() {
  // Without the device data no report is sent, as it would carry the placeholder values. The next
  // Start tries again.
  if (!inicializada && !inicializarDatos()) return;
  // A missing value and a stored value of 0 or less both count as not yet registered.
  if (!keys::registrada.stored() || keys::registrada.get() <= 0) nuevaInstalacion();
}

bool ZelAnaliticaController::inicializarDatos() {
  try {
    // The layout's values are copied before any platform call, so they are set even when one of
    // those calls throws.
    IDApp = AppID;
    Version = VersionCode;
    id_telefono = engine::host::secureSetting("android_id");
    Log::write("aaa ZelAnalyticaController-65: ID Teléfono->" + id_telefono);
    app_name = sinEspacios(engine::Application::productName());
    // The placeholders are set before the locale is read. If that read throws, country and
    // language stay "00", while plataforma is already "Android".
    plataforma = "-";
    pais = "00";
    idioma = "00";
    plataforma = "Android";
    engine::host::Locale locale = engine::host::defaultLocale();
    pais = locale.country;
    idioma = locale.language;
    // Set last, so an exception in any earlier step leaves it false and the step runs again.
    inicializada = true;
  } catch (const std::exception& e) {
    Log::error(
        std::string("aaa ZelAnalyticaController: Error leyendo los datos del dispositivo: ") +
        e.what());
  }
  return inicializada;
}

std::string ZelAnaliticaController::direccionNuevaInstalacion() const {
  // Values from the device and the build are encoded, so that none can add parameters or change
  // the path; plain values keep their bytes.
  using engine::percentEncode;
  // The app id and version come from this instance's layout fields, not from the class-level
  // copies. With the defaults, the query starts with "i=7" and ends with "v=1".
  return analyticsServer + "/analytic-recieve?i=" + std::to_string(AppID) +
         "&n=" + percentEncode(app_name) + "&p=" + percentEncode(plataforma) +
         "&c=" + percentEncode(pais) + "&l=" + percentEncode(idioma) +
         "&d=" + percentEncode(id_telefono) + "&v=" + percentEncode(VersionCode);
}

void ZelAnaliticaController::nuevaInstalacion() {
  StartCoroutine(registrar(direccionNuevaInstalacion()));
}

// The address is taken by value so that the coroutine owns it while suspended; a reference to the
// caller's temporary would dangle.
engine::Routine ZelAnaliticaController::registrar(std::string direccion) {
  Log::write("aaa ZelAnalyticaController-99: " + direccion);
  Log::write("aaa ZelAnalyticaController-101: url: " + direccion);
  // This local pointer keeps the request alive across the wait below.
  std::shared_ptr<engine::HttpRequest> request = engine::services().http->get(direccion);
  co_await *request;
  if (request->transportError() || request->httpError()) {
    // A failed request leaves registrada untouched, so the report is sent again at a later Start.
    Log::warning("aaa  ZelAnalyticaController-106:" + request->error());
  } else if (request->text() == "recibido") {
    // Only the exact body "recibido" confirms the report; a successful reply with other text does
    // not. The flag is saved at once so that a sudden exit cannot cause a second report.
    keys::registrada.set(1);
    engine::PlayerPrefs::Save();
    Log::write("aaa  ZelAnalyticaController-114: instalación registrada");
  } else {
    Log::warning("aaa ZelAnalyticaController-118: instalación NO registrada: " + request->text());
  }
}

std::string ZelAnaliticaController::Get2LetterISOCodeFromSystemLanguage() {
  const std::string& sistema = engine::services().device->systemLanguage;
  for (const CodigoIdioma& c : kCodigos) {
    if (c.idioma == sistema) return std::string(c.codigo);
  }
  // An unknown language falls back to English, so the popup keeps its layout texts for it.
  return "EN";
}

void ZelAnaliticaController::RegistrarEventoFacebookAnalytics(const std::string& nombre_evento) {
  FB::LogAppEvent(nombre_evento, 1.0f, {});
}

}  // namespace frente
