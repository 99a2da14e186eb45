#include "listener.h"

#include <iostream>

namespace maker {
namespace {

// Types for what a browser checks strictly (a .wasm must come as application/wasm to be
// compiled while it downloads) and for the build's packaged files.
constexpr std::pair<const char*, const char*> kWebTypes[] = {
    {"wasm", "application/wasm"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"data", "application/octet-stream"},
    {"html", "text/html; charset=utf-8"},
    {"json", "application/json"},
    {"png", "image/png"},
};

constexpr size_t kWorkers = 128;

}  // namespace

bool setUpListener(httplib::Server& server, const ServerOptions& options,
                   const std::vector<Route>& routes, RequestLog& log) {
  // Slow clients must not hold the others up: a connection that sends or takes nothing for
  // 2 s is dropped, an idle kept-alive one after 2 s, and there are workers enough that a
  // crowd of trickling connections still leaves most of them free.
  server.set_read_timeout(2);
  server.set_write_timeout(2);
  server.set_keep_alive_timeout(2);
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  for (const Route& route : routes) server.Get(route.path, route.handler);
  // A page served from another origin may read the answers: the stand-in keeps no cookies or
  // logins that another site could borrow, and the game's requests are plain GETs.
  server.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  for (const auto& [extension, type] : kWebTypes) {
    server.set_file_extension_and_mimetype_mapping(extension, type);
  }
  // httplib refuses paths that climb out of a mounted folder.
  if (!options.webDir.empty()) {
    // A rebuilt page must reach a phone that opened the old one.
    if (!server.set_mount_point("/play/", options.webDir, {{"Cache-Control", "no-cache"}})) {
      std::cerr << "frente-maker-server: cannot serve the page of " << options.webDir << "\n";
      return false;
    }
    server.Get("/play", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/play/");
    });
  }
  if (!options.pagesDir.empty() && !server.set_mount_point("/", options.pagesDir)) {
    std::cerr << "frente-maker-server: cannot serve the pages of " << options.pagesDir << "\n";
    return false;
  }
  server.set_logger([&log](const httplib::Request& request, const httplib::Response& response) {
    log.write(printable(request.method + " " + request.target) + " " +
              std::to_string(response.status));
  });
  return true;
}

int bindListener(httplib::Server& server, const std::string& host, int port) {
  const int bound =
      port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound < 0)
    std::cerr << "frente-maker-server: cannot listen on " << host << ":" << port << "\n";
  return bound;
}

}  // namespace maker
