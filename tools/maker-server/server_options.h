#pragma once

#include <optional>
#include <string>

namespace maker {

struct ServerOptions {
  int port = 0;  // 0: any free port
  std::string appConfigFile;
  std::string logFile;              // empty: stderr
  std::string dbFile = ":memory:";  // installs and page events
  std::string pagesDir;             // served as static files under "/"; empty: none
  std::string campaignsFile;        // house-ad campaigns; empty: none
  std::string webDir;               // the browser build, served under "/play/"; empty: none
  // A second, secure listener on another address (a phone on the same network): empty: none.
  std::string httpsHost;
  int httpsPort = 0;  // 0: any free port
  std::string tlsCertFile;
  std::string tlsKeyFile;
};

// Reads the command line; on a mistake writes the reason and the usage to stderr and gives none.
std::optional<ServerOptions> parseOptions(int argc, char** argv);

}  // namespace maker
