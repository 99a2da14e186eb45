// The app configuration from the maker's ad server: the request, and how its answer replaces the
// interstitial waits, the house-ad categories and the placements with their waterfalls.
#include <exception>
#include <memory>
#include <stdexcept>

#include "ads/ascii_case.h"
#include "ads/publi_controller.h"
#include "platform/core/background_work.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/net/http.h"
#include "platform/net/json_reader.h"
#include "platform/net/percent_encode.h"

namespace frente {

using engine::JsonNode;

namespace {

JsonNode requerido(const JsonNode& node, std::string_view key) {
  std::optional<JsonNode> found = node.find(key);
  if (!found) throw std::runtime_error("\"" + std::string(key) + "\" is missing");
  return *found;
}

std::string textoDe(const JsonNode& node, std::string_view key) {
  return node.get(key, "").text().value_or("");
}

std::optional<std::string> textoNulable(const JsonNode& node, std::string_view key) {
  return node.get(key, "").text();
}

}  // namespace

void PubliController::leerDatosApp() {
  StartCoroutine(datosApp());
}

std::string PubliController::direccionDatosApp() const {
  // The version comes from the build, but it is still a value inside an address: encoded, so
  // that it can never add parameters or change the path. Plain values keep their bytes.
  return adServer + "/get_app_cliente?id=" + std::to_string(idApp) +
         "&version=" + engine::percentEncode(versionApp) + "&user=admin";
}

engine::Routine PubliController::datosApp() {
  std::shared_ptr<engine::HttpRequest> request = engine::services().http->get(direccionDatosApp());
  co_await *request;
  const std::string aviso = "aaa PubliController: Error leyendo los datos de la app: ";
  // With no answer there is no body to read; say what went wrong with the transfer instead.
  if (request->transportError()) {
    engine::Log::warning(aviso + "no answer from " + request->url() + ": " + request->error());
    co_return;
  }
  // An answer of many megabytes takes a second to read: off the main thread, so no frame waits
  // for it. The finished request is read only, and kept alive by the work.
  engine::BackgroundWork<DatosApp> lectura([request] { return leerDatosApp(request->text()); });
  co_await lectura;
  try {
    aplicarDatosApp(lectura.take());
  } catch (const std::exception& e) {
    std::string why = e.what();
    if (!request->error().empty()) why += " (" + request->error() + ")";
    engine::Log::warning(aviso + why);
    co_return;
  }
  inicializarControladoresRedes();
}

void PubliController::aplicarDatosApp(std::string_view body) {
  aplicarDatosApp(leerDatosApp(body));
}

PubliController::DatosApp PubliController::leerDatosApp(std::string_view body) {
  DatosApp datos;
  try {
    // The document comes with one extra character on each side: "[{...}]".
    if (body.size() < 2) throw std::runtime_error("the answer is shorter than two characters");
    JsonNode root = JsonNode::parse(body.substr(1, body.size() - 2));
    datos.tiempoEntreInterstitials = root.get("tiempo_entre_inter", 60).integer();
    datos.pasosLeidos = 1;
    datos.tiempos_entre_inters = GetIntArray(requerido(root, "tiempo_entre_inters"));
    datos.pasosLeidos = 2;
    datos.categories = GetStringArray(requerido(root, "categories"));
    datos.pasosLeidos = 3;
    datos.ubicaciones = GetUbicacionesFromJson(requerido(root, "ubicaciones"));
  } catch (const std::exception& e) {
    // The text only: the page build cannot carry an exception from one place to another.
    datos.fallo = e.what();
  }
  return datos;
}

void PubliController::aplicarDatosApp(DatosApp datos) {
  if (datos.pasosLeidos > 0) tiempoEntreInterstitials = datos.tiempoEntreInterstitials;
  if (datos.pasosLeidos > 1) tiempos_entre_inters = std::move(datos.tiempos_entre_inters);
  if (datos.pasosLeidos > 2) categories = std::move(datos.categories);
  if (datos.fallo) throw std::runtime_error(*datos.fallo);
  asignarOrdenRedesEnUbicaciones(datos.ubicaciones);
  asignarUbicaciones(datos.ubicaciones);
}

std::optional<std::vector<int>> PubliController::GetIntArray(const JsonNode& jsonNode) {
  return jsonNode.integerList();
}

std::optional<std::vector<std::string>> PubliController::GetStringArray(const JsonNode& jsonNode) {
  std::optional<std::vector<engine::JsonText>> texts = jsonNode.textList();
  if (!texts) return std::nullopt;
  // A null inside a list reads as the empty text.
  std::vector<std::string> list;
  list.reserve(texts->size());
  for (engine::JsonText& text : *texts) list.push_back(text ? std::move(*text) : std::string());
  return list;
}

std::optional<std::vector<ZelUbicacion>> PubliController::GetUbicacionesFromJson(
    const JsonNode& jsonNode) {
  if (jsonNode.childCount() == 0) return std::nullopt;
  std::vector<ZelUbicacion> ubs;
  ubs.reserve(jsonNode.childCount());
  for (const JsonNode& u : jsonNode.children()) {
    JsonNode::Resolution size = u.get("resolucion_ubicacion", "0x0px").resolution();
    Orden orden;
    if (auto claves = GetStringArray(requerido(u, "orden_redes")))
      orden = std::make_shared<const std::vector<std::string>>(std::move(*claves));
    ubs.emplace_back(textoNulable(u, "id_ubicacion"), textoNulable(u, "nombre_ubicacion"),
                     size.width, size.height, std::move(orden), textoDe(u, "descripcion"),
                     u.get("ignorarTiempos", false).boolean());
  }
  return ubs;
}

std::optional<PubliController::Clase> PubliController::claseDe(const ZelUbicacion& ubicacion) {
  if (!ubicacion.tipo) throw std::runtime_error("a placement has no \"nombre_ubicacion\"");
  const std::string tipo = minusculas(*ubicacion.tipo);
  if (tipo == "banner") return Clase::Banner;
  if (tipo == "interstitial") return Clase::Inter;
  if (tipo == "incentivado") return Clase::Incentivado;
  if (tipo == "nativo") return Clase::Nativo;
  return std::nullopt;
}

template <class T>
T& PubliController::entrada(std::vector<T>& tabla, int n, const ZelUbicacion& ubicacion) {
  if (n < 0 || static_cast<size_t>(n) >= tabla.size()) {
    throw std::runtime_error("placement " + ubicacion.id.value_or("(null)") + " of kind " +
                             ubicacion.tipo.value_or("") + " has no index " + std::to_string(n) +
                             " among the " + std::to_string(tabla.size()) + " of its kind");
  }
  return tabla[static_cast<size_t>(n)];
}

void PubliController::asignarOrdenRedesEnUbicaciones(
    const std::optional<std::vector<ZelUbicacion>>& ubs) {
  if (!ubs) return;
  for (const ZelUbicacion& ub : *ubs) {
    if (std::optional<Clase> clase = claseDe(ub))
      entrada(ordenes(*clase), ub.getIndiceUbicacion(), ub) = ub.orden;
  }
}

void PubliController::asignarUbicaciones(const std::optional<std::vector<ZelUbicacion>>& ubs) {
  if (!ubs) throw std::runtime_error("\"ubicaciones\" has no placements");
  for (const ZelUbicacion& ub : *ubs) {
    if (std::optional<Clase> clase = claseDe(ub))
      entrada(ubicaciones(*clase), ub.getIndiceUbicacion(), ub) = ub;
  }
}

}  // namespace frente
