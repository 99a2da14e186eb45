#pragma once

#include <string>
#include <vector>

#include "request_log.h"
#include "routes.h"

namespace maker {

// /get_campanas_cliente: the house-ad campaigns of a campaigns file that suit the country,
// language and categories asked for. The file is a JSON array of campaigns as the game reads
// them ("_id", "id_app", "recursos"), each with optional filters "paises", "idiomas" and
// "categorias" (a missing or empty filter lets every value through). Creative addresses that
// start with "/" are pages of this server and go out with its address in front. The file is
// read on every request, so it can be changed while the server runs.
std::vector<Route> campaignRoutes(std::string campaignsFile, RequestLog& log);

}  // namespace maker
