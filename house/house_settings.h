#pragma once

#include <string>

namespace frente {

// The install analytics' values of the layout. ZelAnaliticaController carries them as its own
// fields (it derives from this); the menu screen sets the build's values on it.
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
