/*
 * Converts between canvas units and output pixels, and turns sprites and text into textures
 * already at their final size and colour. resize() sets the scale that the conversions and clips
 * use, so it comes before them. Each picture is looked up by a key of everything that shapes it,
 * and drawn on a miss. endFrame() then lets both caches age.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/sprite_slicing.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_line.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Uses the rounded bytes, so colours that would draw alike share one cached picture.
std::string colourKey(Color c) {
  return std::to_string(colourByte(c.r)) + ',' + std::to_string(colourByte(c.g)) + ',' +
         std::to_string(colourByte(c.b)) + ',' + std::to_string(colourByte(c.a));
}

std::string textKey(const Font& font, int pixels, int wrapWidth, TextAnchor align, Color colour,
                    std::string_view text) {
  // The text goes last, so a '|' inside it cannot be taken for the start of another field.
  std::string key = font.name();
  key += '|' + std::to_string(pixels) + '|' + std::to_string(wrapWidth) + '|' +
         std::to_string(static_cast<int>(align)) + '|' + colourKey(colour) + '|';
  key += text;
  return key;
}

int horizontal(TextAnchor a) {
  // The anchors run in rows of three, left to right: MiddleRight is 5, and 5 % 3 = 2 means right.
  return static_cast<int>(a) % 3;
}

}  // namespace

Uint8 colourByte(float component) {
  // Clamping first keeps the result within 0 to 255; 0.5 becomes 127.5 and rounds to 128.
  return static_cast<Uint8>(std::lround(std::clamp(component, 0.f, 1.f) * 255));
}

Canvas::Canvas(SDL_Renderer* renderer, Vector2 referenceSize)
    : renderer_(renderer), reference_(referenceSize), clips_(renderer) {}

Vector2 Canvas::resize(int w, int h) {
  // At least one pixel, so a zero-sized window cannot make the scale zero and break the divisions
  // by it.
  pixelWidth_ = std::max(1, w);
  pixelHeight_ = std::max(1, h);
  // The tighter side sets the scale and the other gains units: a 1000x2000 reference in a
  // 2000x2000 window gives scale 1 and a 2000x2000 canvas.
  scale_ = std::min(pixelWidth_ / reference_.x, pixelHeight_ / reference_.y);
  size_ = {pixelWidth_ / scale_, pixelHeight_ / scale_};
  return size_;
}

SDL_FRect Canvas::toPixels(const Rect& r) const {
  // Canvas y grows upwards and pixel y downwards, so the top edge is what gets flipped: at scale 2
  // and 200 pixels high, y 10 with height 20 starts at pixel 140.
  return {r.x * scale_, pixelHeight_ - (r.y + r.height) * scale_, r.width * scale_,
          r.height * scale_};
}

Vector2 Canvas::toCanvas(float px, float py) const {
  return {px / scale_, (pixelHeight_ - py) / scale_};
}

SDL_Texture* Canvas::spriteAt(const Sprite& sprite, int width, int height, Color tint, int border,
                              int borderPixels) {
  if (width <= 0 || height <= 0) return nullptr;
  std::string key = sprite.path() + '|' + std::to_string(width) + 'x' + std::to_string(height) +
                    '|' + std::to_string(border) + '|' + std::to_string(borderPixels) + '|' +
                    colourKey(tint);
  if (const CachedImage* cached = sprites_.find(key)) return cached->texture;
  SDL_Surface* out = slicedSurface(sprite.surface(), width, height, border, borderPixels);
  if (!out) return nullptr;
  SDL_Texture* tex = tintedTexture(renderer_, out, tint);
  SDL_FreeSurface(out);
  sprites_.put(std::move(key), {tex, width, height});
  return tex;
}

SDL_Point Canvas::measure(Font& font, int pixels, std::string_view text, int wrapWidth) {
  TTF_Font* ttf = font.atSize(pixels);
  if (!ttf) return {0, 0};
  return linesExtent(font, pixels, wrapLines(font, pixels, text, wrapWidth), TTF_FontLineSkip(ttf));
}

Canvas::TextImage Canvas::text(Font& font, int pixels, std::string_view text, int wrapWidth,
                               TextAnchor align, Color colour) {
  std::string key = textKey(font, pixels, wrapWidth, align, colour, text);
  if (const CachedImage* cached = texts_.find(key)) return *cached;
  TextImage image;
  TTF_Font* ttf = font.atSize(pixels);
  if (ttf && !text.empty()) {
    auto lines = wrapLines(font, pixels, text, wrapWidth);
    // At least 1, because the line limit below divides by it.
    int skip = std::max(1, TTF_FontLineSkip(ttf));
    // Lines past the tallest picture the canvas makes are not drawn.
    lines.resize(std::min(lines.size(), static_cast<size_t>(kMaxTextPixels / skip)));
    SDL_Point size = linesExtent(font, pixels, lines, skip);
    size.x = std::min(size.x, kMaxTextPixels);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y),
                                                        32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return image;  // out of memory: nothing drawn, tried again next time
    SDL_FillRect(sheet, nullptr, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
      SDL_Surface* line = renderLine(font, pixels, lines[i]);
      if (!line) continue;
      int x = 0;
      // In a sheet 100 wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
      if (horizontal(align) == 1) x = (size.x - line->w) / 2;
      if (horizontal(align) == 2) x = size.x - line->w;
      SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
      // Copies the line's pixels with their alpha; blending onto the transparent sheet would
      // darken the soft edges of the letters.
      SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(line, nullptr, sheet, &dst);
      SDL_FreeSurface(line);
    }
    image.texture = tintedTexture(renderer_, sheet, colour);
    image.width = size.x;
    image.height = size.y;
    SDL_FreeSurface(sheet);
  }
  // Empty text is stored as well, with nothing drawn for it.
  texts_.put(std::move(key), image);
  return image;
}

void Canvas::pushClip(const Rect& r) {
  SDL_FRect f = toPixels(r);
  clips_.push({static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
               static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))});
}

void Canvas::popClip() {
  clips_.pop();
}

void Canvas::endFrame() {
  texts_.endFrame();
  sprites_.endFrame();
}

}  // namespace engine
