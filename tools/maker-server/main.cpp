// frente-maker-server: answers the game's requests to the maker's servers on 127.0.0.1, and over
// https on a second address when asked (a phone on the same network playing the browser build).
#include <httplib.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "event_store.h"
#include "listener.h"
#include "request_log.h"
#include "routes.h"
#include "server_options.h"

// Checks everything the command line names before any port is opened: a bad option, file,
// database, certificate or folder ends with 2, while a failure to bind or listen ends with 1. The
// log and the store are created before the routes and servers, so they outlive the handlers that
// refer to them. Each address is printed after its bind, which gives the real port when 0 was
// asked for, and flushed so that a waiting script sees it at once. Without https the plain
// listener blocks this thread until it ends. With https both listeners share the same routes, the
// secure one runs on a second thread, and its result is read only after the join.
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

  const std::vector<maker::Route> routes = maker::makeRoutes(*options, log, store);
  httplib::Server server;
  if (!maker::setUpListener(server, *options, routes, log)) return 2;
  std::unique_ptr<httplib::SSLServer> secure;
  if (!options->httpsHost.empty()) {
    secure = std::make_unique<httplib::SSLServer>(options->tlsCertFile.c_str(),
                                                  options->tlsKeyFile.c_str());
    if (!secure->is_valid()) {
      std::cerr << "frente-maker-server: cannot use the certificate " << options->tlsCertFile
                << " with the key " << options->tlsKeyFile << "\n";
      return 2;
    }
    if (!maker::setUpListener(*secure, *options, routes, log)) return 2;
  }

  // Loopback only: the stand-in is for this machine.
  const std::string host = "127.0.0.1";
  const int port = maker::bindListener(server, host, options->port);
  if (port < 0) return 1;
  std::cout << "listening on " << host << ":" << port << std::endl;
  if (!secure) return server.listen_after_bind() ? 0 : 1;

  const int securePort = maker::bindListener(*secure, options->httpsHost, options->httpsPort);
  if (securePort < 0) return 1;
  std::cout << "listening securely on " << options->httpsHost << ":" << securePort << std::endl;
  // Either listener ending ends the other.
  bool secureOk = true;
  std::thread secureThread([&] {
    secureOk = secure->listen_after_bind();
    server.stop();
  });
  const bool ok = server.listen_after_bind();
  secure->stop();
  secureThread.join();
  return ok && secureOk ? 0 : 1;
}
