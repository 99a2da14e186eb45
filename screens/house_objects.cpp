#include "ads/ad_settings.h"
#include "house/house_settings.h"
#include "house/zel_analitica_controller.h"
#include "platform/core/world.h"
#include "screens/screens.h"

namespace frente {

void addAnalytics(engine::World& world) {
  auto& analitica =
      world.CreateObject("ZelAnaliticaController").AddComponent<ZelAnaliticaController>();
  analitica.AppID = HouseSettings::current().analitica.AppID;
  analitica.VersionCode = HouseSettings::current().analitica.VersionCode;
  analitica.analyticsServer = AdSettings::current().servers.analyticsServer;
}

}  // namespace frente
