#pragma once

#include "platform/core/component.h"

namespace engine {

class World;

// Marks an object that on a phone is a view of its own over the whole game rather than part of
// the game's picture: an ad's card, a full-screen web page, an SDK's own screen.
class CoveringView : public Component {};

// Whether such a view is on screen now.
bool coveringViewShown(World& world);

}  // namespace engine
