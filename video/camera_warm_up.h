#pragma once

#include "platform/core/component.h"

namespace frente {

// On a screen that leads to a round: when the round is to be filmed, the cameras get ready
// (FFmpeg's libraries open, the cameras are found) while the player chooses, so the round's
// first frames do not wait for them.
class CameraWarmUp : public engine::Component {
 public:
  void Start() override;
};

}  // namespace frente
