#pragma once

#include <vector>

#include "event_store.h"
#include "request_log.h"
#include "routes.h"

namespace maker {

// /analytic-recieve (a new installation; answers "recibido"), /publi/evento (an impression or a
// click reported by a house-ad page) and /stats (the counts, as a page).
std::vector<Route> analyticsRoutes(EventStore& store, RequestLog& log);

}  // namespace maker
