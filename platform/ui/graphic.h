#pragma once

#include "platform/core/component.h"
#include "platform/core/vec.h"
#include "platform/ui/canvas.h"

namespace engine {

// Something drawn in the object's rectangle. Disabled graphics are not drawn and take no
// touches.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Set by a button that uses this graphic as its target (pressed, disabled looks).
  Color tint = Color::white();

  Color finalColour() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }
  virtual void draw(Canvas& canvas, const Rect& rect) = 0;
};

}  // namespace engine
