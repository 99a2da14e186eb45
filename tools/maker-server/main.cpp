// frente-maker-server: answers the game's requests to the maker's ad server on 127.0.0.1.
#include <httplib.h>

#include <fstream>
#include <iostream>

#include "event_store.h"
#include "request_log.h"
#include "routes.h"
#include "server_options.h"

int main(int argc, char** argv) {
  std::optional<maker::ServerOptions> options = maker::parseOptions(argc, argv);
  if (!options) return 2;
  if (!std::ifstream(options->appConfigFile)) {
    std::cerr << "frente-maker-server: cannot read " << options->appConfigFile << "\n";
    return 2;
  }
  maker::RequestLog log(options->logFile);
  if (!log.ok()) {
    std::cerr << "frente-maker-server: cannot open the log " << options->logFile << "\n";
    return 2;
  }

  maker::EventStore store(options->dbFile);
  if (!store.ok()) {
    std::cerr << "frente-maker-server: cannot open the database " << options->dbFile << ": "
              << store.error() << "\n";
    return 2;
  }

  httplib::Server server;
  for (maker::Route& route : maker::makeRoutes(*options, log, store)) {
    server.Get(route.path, std::move(route.handler));
  }
  // httplib refuses paths that climb out of the folder.
  if (!options->pagesDir.empty() && !server.set_mount_point("/", options->pagesDir)) {
    std::cerr << "frente-maker-server: cannot serve the pages of " << options->pagesDir << "\n";
    return 2;
  }
  server.set_logger([&log](const httplib::Request& request, const httplib::Response& response) {
    log.write(maker::printable(request.method + " " + request.target) + " " +
              std::to_string(response.status));
  });

  // Loopback only: the stand-in is for this machine.
  const std::string host = "127.0.0.1";
  int port = options->port;
  if (port == 0) {
    port = server.bind_to_any_port(host);
  } else if (!server.bind_to_port(host, port)) {
    port = -1;
  }
  if (port < 0) {
    std::cerr << "frente-maker-server: cannot listen on " << host << ":" << options->port << "\n";
    return 1;
  }
  std::cout << "listening on " << host << ":" << port << std::endl;
  return server.listen_after_bind() ? 0 : 1;
}
