#pragma once

#include "platform/core/component.h"

namespace frente {

// The start-up screen's work: per-launch settings (language on the first launch, orientation,
// recording quality class, resets), permission requests, removal of a round video left from
// the last launch, then the main menu.
class initScript : public engine::Component {
 public:
  void Start() override;

  // The recording quality class for a device: 360, 480 or 540.
  static int qualityClass(int graphicsMB, int cores, int mhz, int systemMB);
};

}  // namespace frente
