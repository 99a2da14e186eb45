#pragma once

#include <memory>
#include <string>

#include "platform/ui/graphic.h"

namespace engine {

// A text label. With bestFit the size shrinks (down to minSize) until the wrapped text fits
// the rectangle, so long words still read on a phone.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  // Characters past this are not drawn.
  static constexpr size_t kMaxShownCharacters = 4000;

  std::string text;
  std::shared_ptr<Font> font;
  float fontSize = 32;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 12;

  void draw(Canvas& canvas, const Rect& rect) override;

  // The size actually used at the last draw, in canvas units.
  float shownSize() const { return shownSize_; }

 private:
  float shownSize_ = 0;
  std::string fittedText_;
  int fittedFor_[3] = {0, 0, 0};
  int fittedPixels_ = 0;
};

}  // namespace engine
