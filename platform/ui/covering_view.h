#pragma once

#include "platform/core/component.h"

namespace engine {

class World;

// Marks an object that on a phone is a view of its own over the whole game rather than part of
// the game's picture: an ad's card, a full-screen web page, an SDK's own screen. Such views
// belong under the world's persistent root, with what survives screen loads.
class CoveringView : public Component {};

// Whether such a view is on screen now.
bool coveringViewShown(World& world);

}  // namespace engine
