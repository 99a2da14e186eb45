#pragma once

#include <memory>

#include "platform/ui/graphic.h"

namespace engine {

// A sprite, tinted by its colour; without a sprite a plain coloured rectangle. Sliced images
// keep their corners (border in sprite pixels, drawn at borderScale units per pixel) and
// stretch the middle, which is how rounded panels and buttons are drawn.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  bool sliced = false;
  int sliceBorder = 0;
  float borderScale = 0.5f;

  void draw(Canvas& canvas, const Rect& rect) override;
};

}  // namespace engine
