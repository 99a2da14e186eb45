#pragma once

#include <httplib.h>

#include <vector>

#include "request_log.h"
#include "routes.h"
#include "server_options.h"

namespace maker {

// Gives a listener the routes, the static folders (pages under "/", the browser build under
// "/play/") and the request log; the plain and the secure listener are set up alike. False, with
// the reason on stderr, when a folder cannot be served.
bool setUpListener(httplib::Server& server, const ServerOptions& options,
                   const std::vector<Route>& routes, RequestLog& log);

// Binds HOST:PORT (0: any free port) and gives the port, or -1 with the reason on stderr.
int bindListener(httplib::Server& server, const std::string& host, int port);

}  // namespace maker
