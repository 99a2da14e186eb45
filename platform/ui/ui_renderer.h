#pragma once

#include "platform/core/vec.h"

namespace engine {

class Canvas;
class World;

// Lays out every active object (anchors, aspect fitters) and draws its graphics, parents
// before children, the screen first and the surviving objects on top.
void layoutAndDraw(World& world, Canvas& canvas, Color background);

}  // namespace engine
