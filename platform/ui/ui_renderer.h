#pragma once

#include "platform/core/vec.h"

namespace engine {

class Canvas;
class World;

// Lays out every active object (anchors, aspect fitters) and draws its graphics, parents
// before children, the screen first and the surviving objects on top. On the frame that built a
// new screen it only lays out and returns false: that screen's components start on the next
// frame, and until then it would show the layout's placeholders. Show the frame only when true.
bool layoutAndDraw(World& world, Canvas& canvas, Color background);

}  // namespace engine
