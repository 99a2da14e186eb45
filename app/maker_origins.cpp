/*
 * Reduces the three server addresses to origins, reading the current ad settings at each call, so
 * the build settings have to be applied first.
 */
#include "app/maker_origins.h"

#include "ads/ad_settings.h"
#include "platform/web/web_origin.h"

namespace frente {

std::vector<std::string> makerOrigins() {
  const ServerAddresses& servers = AdSettings::current().servers;
  std::vector<std::string> origins;
  for (const std::string& server : {servers.adServer, servers.analyticsServer, servers.webServer})
    origins.push_back(engine::webOrigin(server));
  return origins;
}

}  // namespace frente
