#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/utf8.h"

namespace engine {

void Text::draw(Canvas& canvas, const Rect& rect) {
  if (!font || text.empty()) return;
  // No label shows more than a page of text; measuring and drawing stay bounded however long
  // the text it is given.
  const std::string_view shown = utf8::prefix(text, kMaxShownCharacters);
  SDL_FRect px = canvas.toPixels(rect);
  float unitToPixel = canvas.scale() * rectTransform().worldScale;
  int wrapWidth = wrap ? static_cast<int>(px.w) : 0;
  int pixels = std::max(1, static_cast<int>(std::lround(fontSize * unitToPixel)));
  if (bestFit) {
    int key[3] = {pixels, static_cast<int>(px.w), static_cast<int>(px.h)};
    if (fittedText_ != text || !std::equal(key, key + 3, fittedFor_)) {
      int smallest = std::max(1, static_cast<int>(std::lround(minSize * unitToPixel)));
      int lo = smallest, hi = pixels;
      // Largest size whose wrapped text fits; a lone long word must fit on its line too.
      bool oneWord = shown.find(' ') == std::string::npos;
      while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        SDL_Point size = canvas.measure(*font, mid, shown, wrapWidth);
        bool fits = size.x <= px.w && size.y <= px.h &&
                    (!oneWord || canvas.measure(*font, mid, shown, 0).x <= px.w);
        if (fits)
          lo = mid;
        else
          hi = mid - 1;
      }
      fittedText_ = text;
      std::copy(key, key + 3, fittedFor_);
      fittedPixels_ = lo;
    }
    pixels = fittedPixels_;
  }
  shownSize_ = pixels / unitToPixel;
  Canvas::TextImage image = canvas.text(*font, pixels, shown, wrapWidth, alignment, finalColour());
  if (!image.texture) return;
  int column = static_cast<int>(alignment) % 3;
  int row = static_cast<int>(alignment) / 3;
  float x = px.x + (column == 0 ? 0 : column == 1 ? (px.w - image.width) / 2 : px.w - image.width);
  float y = px.y + (row == 0 ? 0 : row == 1 ? (px.h - image.height) / 2 : px.h - image.height);
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(image.width),
                static_cast<float>(image.height)};
  float angle = rectTransform().localRotation;
  if (angle != 0) {
    // Turn about the rectangle's centre, as the picture of a turned sign would.
    SDL_FPoint centre{px.x + px.w / 2 - dst.x, px.y + px.h / 2 - dst.y};
    SDL_RenderCopyExF(canvas.renderer(), image.texture, nullptr, &dst, -angle, &centre,
                      SDL_FLIP_NONE);
  } else {
    SDL_RenderCopyF(canvas.renderer(), image.texture, nullptr, &dst);
  }
}

}  // namespace engine
