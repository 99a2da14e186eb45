#include "routes.h"

#include "analytics_routes.h"
#include "campaign_routes.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace maker {
namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string trimmed(const std::string& text) {
  constexpr const char* kSpace = " \t\r\n";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The game drops the first and the last character of the answer before parsing it, so the
// document goes out inside square brackets. The file is read on every request so that it can be
// changed while the server runs; it is sent as it is, valid or not.
httplib::Server::Handler appConfig(std::string path, RequestLog& log) {
  return [path = std::move(path), &log](const httplib::Request&, httplib::Response& response) {
    std::optional<std::string> document = readFile(path);
    if (!document) {
      log.write("cannot read the app configuration " + path);
      response.status = 500;
      response.set_content("cannot read the app configuration", "text/plain");
      return;
    }
    response.set_content("[" + trimmed(*document) + "]", "application/json");
  };
}

}  // namespace

std::vector<Route> makeRoutes(const ServerOptions& options, RequestLog& log, EventStore& store) {
  std::vector<Route> routes = {
      {"/get_app_cliente", appConfig(options.appConfigFile, log)},
  };
  for (Route& route : analyticsRoutes(store, log)) routes.push_back(std::move(route));
  if (!options.campaignsFile.empty()) {
    for (Route& route : campaignRoutes(options.campaignsFile, log))
      routes.push_back(std::move(route));
  }
  return routes;
}

}  // namespace maker
