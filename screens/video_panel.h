#pragma once

#include "platform/core/game_object.h"

namespace frente {

class ReplayCam;

// The results' video panel: replay, save and share the round's film. Hidden until the film is
// ready; then the recorder shows it and makes replay and share usable.
void buildVideoPanel(engine::GameObject& results, ReplayCam& cam);

}  // namespace frente
