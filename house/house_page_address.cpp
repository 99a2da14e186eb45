/*
 * Prepares the address of a house-ad page in two separate steps. direccionConContexto appends the
 * query parameters to a creative's url, and direccionCargable turns an address into something a
 * view can load. Web addresses only get their spaces escaped, while asset names are checked and
 * then copied from the assets to the data folder before a file address is returned.
 */
#include "house/house_page_address.h"

#include <fstream>
#include <sstream>

#include "ads/publi_controller.h"
#include "house/zel_analitica_controller.h"
#include "platform/core/log.h"
#include "platform/core/whole_file.h"
#include "platform/net/percent_encode.h"

namespace frente {
namespace {

using engine::Log;
using engine::percentEncode;
namespace fs = std::filesystem;

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would match at every position and
// the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A page name from the server may only name a file below the assets: relative, plain
// segments, no way up and no scheme or drive.
bool nombreDeAsset(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
    return false;
  // Segments are compared whole: "a/../b.html" is refused, while "a..b.html" passes.
  for (const auto& part : fs::path(name)) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

// The largest page file copied out of the assets.
constexpr size_t kMaxAssetBytes = 16u << 20;

bool copiar(const fs::path& from, const fs::path& to) {
  std::string why;
  std::optional<std::string> bytes = engine::readWholeFile(from, kMaxAssetBytes, why);
  // The source is read before the target is opened, so an unreadable or oversized source leaves an
  // earlier copy untouched.
  if (!bytes) return false;
  std::error_code error;
  // The error code keeps this call from throwing. If the folder could not be made, opening the
  // file fails and the stream's state reports it below.
  fs::create_directories(to.parent_path(), error);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  return static_cast<bool>(out);
}

}  // namespace

std::string direccionConContexto(const ContextoPagina& c) {
  std::string address = c.url;
  // "p.html" gets "?enviar_eventos=true", while "p.html?a=1" already has a query and gets
  // "&enviar_eventos=true".
  address += c.url.find('?') != std::string::npos ? "&enviar_eventos=true" : "?enviar_eventos=true";
  if (!c.id_ubicacion) return address;
  address += "&app_origen=" + std::to_string(ZelAnaliticaController::IDApp);
  address += "&version_app=" + percentEncode(ZelAnaliticaController::Version);
  address += "&app_destino=" + std::to_string(c.app_destino);
  address += "&id_ubicacion=" + percentEncode(*c.id_ubicacion);
  address += "&id_recurso=" + percentEncode(c.id_recurso);
  address += "&id_campanya=" + percentEncode(c.id_campanya);
  address += "&idioma=" + percentEncode(PubliController::idioma);
  address += "&pais=" + percentEncode(PubliController::pais);
  address += "&plataforma=Android";
  address += "&id_dispositivo=" + percentEncode(ZelAnaliticaController::id_telefono);
  return address;
}

std::optional<std::string> direccionCargable(const std::string& address, const fs::path& assets,
                                             const fs::path& data) {
  // The prefix test covers both http and https.
  if (address.rfind("http", 0) == 0) return replaced(address, " ", "%20");
  if (!nombreDeAsset(address)) {
    Log::warning("aaa ZelNuestraController: not a page of the app's assets: " + address);
    return std::nullopt;
  }
  // The page comes with a picture and a script of the same name, when it has them.
  for (const char* extension : {".jpg", ".js", ".html"}) {
    std::string name = replaced(address, ".html", extension);
    bool page = std::string(extension) == ".html";
    // The page comes last because its success ends the loop. For "promo.html", promo.jpg and
    // promo.js are tried first, and a failure to copy either is ignored.
    if (copiar(assets / name, data / name)) {
      if (page) return "file://" + replaced((data / name).string(), " ", "%20");
    } else if (page) {
      Log::error("aaa ZelNuestraController: the page " + name + " cannot be read from the assets");
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace frente
