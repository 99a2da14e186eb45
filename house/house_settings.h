#pragma once

#include <string>

namespace frente {

// What the menu screen sets on the install analytics.
struct AnaliticaSettings {
  int AppID = 7;  // the same app id the ad server knows
  std::string VersionCode = "1";
};

// The house side's values of this build. The app sets them at launch from the build settings;
// every run starts from the compiled defaults above.
struct HouseSettings {
  AnaliticaSettings analitica;

  static const HouseSettings& current();
  static void set(HouseSettings settings);
};

}  // namespace frente
