// The campaign side of the house ads: the request to the maker's ad server, the reading of its
// reply and the rotation through the campaigns.
#include <exception>
#include <memory>

#include "ads/publi_controller.h"
#include "house/zel_analitica_controller.h"
#include "house/zel_nuestra_controller.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/net/http.h"
#include "platform/net/json_reader.h"
#include "platform/net/percent_encode.h"

namespace frente {

using engine::JsonNode;
using engine::Log;
using engine::percentEncode;

namespace {

std::string texto(const JsonNode& node, std::string_view key, const char* fallback) {
  return node.get(key, fallback).text().value_or("");
}

}  // namespace

std::optional<std::string> ZelNuestraController::direccionCampanyas() const {
  if (!iac || !iac->categories) return std::nullopt;
  // Values from the device, the configuration and the build, each encoded, so none of them can
  // add parameters or change the path; plain values keep their bytes.
  std::string address = adServer +
                        "/get_campanas_cliente?pais=" + percentEncode(PubliController::pais) +
                        "&idioma=" + percentEncode(PubliController::idioma);
  for (const std::string& categoria : *iac->categories)
    address += "&categorias[]=" + percentEncode(categoria);
  address += "&plataforma=Android&user=admin&id=" + std::to_string(ZelAnaliticaController::IDApp) +
             "&version=" + percentEncode(ZelAnaliticaController::Version);
  return address;
}

engine::Routine ZelNuestraController::solicitarCampanyas() {
  std::optional<std::string> address = direccionCampanyas();
  if (!address) {
    Log::warning(
        "aaa ZelNuestraController: no categories in the configuration, no campaigns asked");
    co_return;
  }
  Log::write("aaa ZelNuestraController-70: " + *address);
  std::shared_ptr<engine::HttpRequest> request = engine::services().http->get(*address);
  co_await *request;
  // Whatever the outcome, the body is read: a failed transfer has an empty one, no list.
  try {
    campanyas = GetCampanyasFromJson(JsonNode::parse(request->text()));
  } catch (const std::exception& e) {
    Log::warning(std::string("aaa ZelNuestraController: the campaigns cannot be read: ") +
                 e.what());
  }
}

std::optional<ZelNuestraController::Campanyas> ZelNuestraController::GetCampanyasFromJson(
    const JsonNode& jsonNode) {
  if (jsonNode.childCount() == 0) return std::nullopt;
  std::vector<JsonNode> hijos = jsonNode.children();
  Campanyas lista(hijos.size());
  for (size_t i = 0; i < hijos.size(); ++i) {
    try {
      const JsonNode& c = hijos[i];
      std::string id = texto(c, "_id", "0");
      int id_app = c.get("id_app", -1).integer();
      std::optional<JsonNode> recursos = c.find("recursos");
      std::optional<std::vector<Recurso>> leidos =
          GetRecursosFromJson(recursos ? &*recursos : nullptr);
      lista[i] = std::make_shared<const ZelCampanya>(id, id_app, leidos ? &*leidos : nullptr);
    } catch (const std::exception&) {
      break;  // the campaigns read so far stay, the rest of the slots stay empty
    }
  }
  return lista;
}

std::optional<std::vector<Recurso>> ZelNuestraController::GetRecursosFromJson(
    const JsonNode* jsonNode) {
  if (!jsonNode) throw std::invalid_argument("the campaign has no \"recursos\"");
  if (jsonNode->childCount() == 0) return std::nullopt;
  std::vector<Recurso> recursos;
  for (const JsonNode& r : jsonNode->children()) {
    recursos.push_back(std::make_shared<const ZelRecurso>(
        texto(r, "id", ""), texto(r, "url", ""), texto(r, "tipo", ""), texto(r, "plataforma", "")));
  }
  return recursos;
}

ZelNuestraController::Eleccion ZelNuestraController::rotar(Recurso (ZelCampanya::*elegir)() const) {
  if (!campanyas) return {};
  const int n = static_cast<int>(campanyas->size());
  for (int intentos = 0; intentos <= n; ++intentos) {
    if (indiceCampanya < 0 || indiceCampanya >= n || !(*campanyas)[indiceCampanya]) return {};
    std::shared_ptr<const ZelCampanya> campanya = (*campanyas)[indiceCampanya];
    Recurso recurso = (*campanya.*elegir)();
    if (++indiceCampanya >= n) indiceCampanya = 0;
    if (recurso) return {Fin::Elegido, recurso, campanya};
  }
  return {Fin::Agotado, nullptr, nullptr};
}

}  // namespace frente
