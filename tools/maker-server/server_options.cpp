/*
 * Turns the command line into a ServerOptions, or into nothing after printing the reason and the
 * usage. Arguments are read strictly as pairs of name and value; what depends on several options
 * together is checked after the loop.
 */
#include "server_options.h"

#include <charconv>
#include <iostream>
#include <string_view>

namespace maker {
namespace {

constexpr const char* kUsage =
    "usage: frente-maker-server --port N --app-config FILE [--log FILE] [--db FILE]\n"
    "                           [--pages DIR] [--campaigns FILE] [--web DIR]\n"
    "                           [--https-host ADDR --tls-cert FILE --tls-key FILE [--https-port "
    "N]]\n"
    "  --port N           port on 127.0.0.1; 0 picks a free one\n"
    "  --app-config FILE  configuration document served at /get_app_cliente\n"
    "  --log FILE         request log (default: stderr)\n"
    "  --db FILE          SQLite file for installs and page events (default: in memory)\n"
    "  --pages DIR        web pages served under / (house ads, policy pages)\n"
    "  --campaigns FILE   house-ad campaigns served at /get_campanas_cliente\n"
    "  --web DIR          the browser build of the game, served under /play/\n"
    "  --https-host ADDR  also serve everything over https on ADDR (e.g. the network address)\n"
    "  --https-port N     port of the https listener; 0 (default) picks a free one\n"
    "  --tls-cert FILE    the https listener's certificate (PEM)\n"
    "  --tls-key FILE     its private key (PEM)\n";

// Gives the empty result itself, so a caller can report and leave in one return statement.
std::optional<ServerOptions> fail(const std::string& reason) {
  std::cerr << "frente-maker-server: " << reason << "\n" << kUsage;
  return std::nullopt;
}

// The whole text must be a number from 0 to 65535. "80a" fails because parsing stops before the
// end, "" and "+80" because no number starts there, "-1" and "70000" by the range check.
std::optional<int> parsePort(std::string_view text) {
  int port = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
    return std::nullopt;
  }
  return port;
}

}  // namespace

std::optional<ServerOptions> parseOptions(int argc, char** argv) {
  ServerOptions options;
  bool havePort = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    // Every option takes a value, so a lone name at the end is an error even before it is known to
    // be an option. The value is taken as it stands: in "--port --log", "--log" is read as the
    // port.
    if (i + 1 >= argc) return fail("missing value after " + std::string(name));
    std::string_view value = argv[++i];
    if (name == "--port" || name == "--https-port") {
      std::optional<int> port = parsePort(value);
      if (!port) return fail("not a port number: " + std::string(value));
      (name == "--port" ? options.port : options.httpsPort) = *port;
      // Port 0 is a valid request as well as the default, so a separate flag records that --port
      // was given. --https-port does not set it.
      havePort |= name == "--port";
    } else if (name == "--app-config") {
      options.appConfigFile = value;
    } else if (name == "--campaigns") {
      options.campaignsFile = value;
    } else if (name == "--log") {
      options.logFile = value;
    } else if (name == "--db") {
      options.dbFile = value;
    } else if (name == "--pages") {
      options.pagesDir = value;
    } else if (name == "--web") {
      options.webDir = value;
    } else if (name == "--https-host") {
      options.httpsHost = value;
    } else if (name == "--tls-cert") {
      options.tlsCertFile = value;
    } else if (name == "--tls-key") {
      options.tlsKeyFile = value;
    } else {
      return fail("unknown option " + std::string(name));
    }
  }
  if (!havePort) return fail("--port is required");
  // An empty value counts as missing, just like leaving the option out.
  if (options.appConfigFile.empty()) return fail("--app-config is required");
  const bool secure = !options.httpsHost.empty();
  // Each TLS file must be present exactly when the host is. A host with a certificate but no key
  // fails on the second comparison, and a certificate without a host on the first.
  if (secure != !options.tlsCertFile.empty() || secure != !options.tlsKeyFile.empty()) {
    return fail("--https-host, --tls-cert and --tls-key go together");
  }
  return options;
}

}  // namespace maker
