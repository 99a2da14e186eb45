#pragma once

#include <httplib.h>

#include <string>
#include <vector>

#include "event_store.h"
#include "request_log.h"
#include "server_options.h"

namespace maker {

// GET routes the stand-in answers; any other path gets 404.
struct Route {
  std::string path;
  httplib::Server::Handler handler;
};

std::vector<Route> makeRoutes(const ServerOptions& options, RequestLog& log, EventStore& store);

}  // namespace maker
