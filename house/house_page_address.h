#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace frente {

// What a house-ad page is told about where it shows.
struct ContextoPagina {
  std::string url;         // the creative's page
  int app_destino = -1;    // the advertised app
  std::string id_recurso;  // creative
  std::string id_campanya;
  std::optional<std::string> id_ubicacion;  // the placement; none when it has none
};

// The page's address with the context parameters (the app's id and version, the advertised
// app, placement, creative and campaign, the device's language, country and id), each value
// percent-encoded. Without a placement, only "enviar_eventos=true" is added.
std::string direccionConContexto(const ContextoPagina& contexto);

// What a view loads for an address: a web address with its spaces as "%20", or, for the name
// of a page among the app's assets, that page (with its .jpg and .js companions) copied into
// the data folder and given as a file:// address. None, with a log line, for an asset name
// that is not a plain relative name inside the assets or a page that cannot be read or copied.
std::optional<std::string> direccionCargable(const std::string& address,
                                             const std::filesystem::path& assets,
                                             const std::filesystem::path& data);

}  // namespace frente
