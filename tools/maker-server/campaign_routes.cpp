/*
 * Serves the campaigns that suit a player. For each request the handler reads the JSON file
 * afresh, so edits to it take effect without a restart, then filters the entries by the request's
 * parameters and rewrites the accepted ones for the game. Only the rewritten copy goes out, which
 * keeps the targeting lists on the server.
 */
#include "campaign_routes.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace maker {
namespace {

using Json = nlohmann::ordered_json;

// Whether a filter of the campaign lets `value` through: no filter, an empty one, or one that
// names it (case does not matter for codes).
bool admite(const Json& campanya, const char* filtro, const std::vector<std::string>& values) {
  // A filter that is not an array also counts as no filter. A filled one needs a match, so a
  // request that omits the parameter is turned away.
  auto found = campanya.find(filtro);
  if (found == campanya.end() || !found->is_array() || found->empty()) return true;
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  };
  // One match is enough: a filter of "ES" and "MX" accepts "es". Entries that are not strings are
  // skipped, so a list made only of them accepts nobody.
  for (const Json& allowed : *found) {
    if (!allowed.is_string()) continue;
    for (const std::string& value : values)
      if (lower(allowed.get<std::string>()) == lower(value)) return true;
  }
  return false;
}

// Collects every occurrence of a repeated parameter, in order; an absent one gives an empty list.
std::vector<std::string> values(const httplib::Request& request, const char* key) {
  std::vector<std::string> all;
  size_t count = request.get_param_value_count(key);
  for (size_t i = 0; i < count; ++i) all.push_back(request.get_param_value(key, i));
  return all;
}

// The campaign as the game reads it, its pages with this server's address in front.
Json paraElJuego(const Json& campanya, const std::string& origin) {
  Json out = Json::object();
  for (const char* key : {"_id", "id_app"})
    if (campanya.contains(key)) out[key] = campanya[key];
  // A copy, so the addresses can be rewritten in place without touching the parsed campaign.
  // Without the key the game still receives an empty array.
  Json recursos = campanya.value("recursos", Json::array());
  for (Json& recurso : recursos) {
    if (!recurso.is_object() || !recurso.contains("url") || !recurso["url"].is_string()) continue;
    std::string url = recurso["url"];
    if (!url.empty() && url.front() == '/') recurso["url"] = origin + url;
  }
  out["recursos"] = recursos;
  return out;
}

}  // namespace

std::vector<Route> campaignRoutes(std::string campaignsFile, RequestLog& log) {
  auto handler = [file = std::move(campaignsFile), &log](const httplib::Request& request,
                                                         httplib::Response& response) {
    std::ifstream in(file, std::ios::binary);
    // The last argument makes bad JSON give a discarded value instead of an exception. That is not
    // an array, so it ends in the 500 answer below.
    Json campanyas = Json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) campanyas = Json::value_t::discarded;
    if (!campanyas.is_array()) {
      log.write("cannot read the campaigns " + file);
      response.status = 500;
      response.set_content("cannot read the campaigns", "text/plain");
      return;
    }
    // The pages are on this server, which listens on loopback only.
    std::string origin = "http://127.0.0.1:" + std::to_string(request.local_port);
    Json reply = Json::array();
    for (const Json& campanya : campanyas) {
      if (!campanya.is_object()) continue;
      // All three filters have to accept the request. The brackets in the last key are part of the
      // parameter's name.
      if (!admite(campanya, "paises", values(request, "pais")) ||
          !admite(campanya, "idiomas", values(request, "idioma")) ||
          !admite(campanya, "categorias", values(request, "categorias[]")))
        continue;
      reply.push_back(paraElJuego(campanya, origin));
    }
    // When no campaign matches, the reply is an empty array and still a success.
    response.set_content(reply.dump(), "application/json");
  };
  return {{"/get_campanas_cliente", std::move(handler)}};
}

}  // namespace maker
