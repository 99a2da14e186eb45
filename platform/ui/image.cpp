/*
 * Draws either a plain fill or a copy of a picture that the canvas supplies for a given pixel
 * size, colour and border. The target is worked out in float pixels, narrowed to the sprite's
 * aspect if asked, and only then rounded, so the picture requested and the rectangle it goes to
 * have the same size. An opaque, unturned sliced image with a solid middle takes a shorter path of
 * four rim strips and a fill.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void fill(SDL_Renderer* r, const SDL_Rect& rect, Color c) {
  SDL_SetRenderDrawBlendMode(r, c.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, colourByte(c.r), colourByte(c.g), colourByte(c.b), colourByte(c.a));
  SDL_RenderFillRect(r, &rect);
}

// Whole pixels, so cached pictures are copied without stretching.
SDL_Rect snap(const SDL_FRect& f) {
  // Both edges are rounded and the size is their difference, so neighbours that share an edge
  // leave no gap: x 0.4 with width 10.2 runs from 0 to 11.
  int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
  int x1 = static_cast<int>(std::lround(f.x + f.w)), y1 = static_cast<int>(std::lround(f.y + f.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Image::draw(Canvas& canvas, const Rect& rect) {
  SDL_FRect dst = canvas.toPixels(rect);
  Color c = finalColour();
  if (c.a <= 0) return;
  SDL_Renderer* r = canvas.renderer();
  if (!sprite) {
    fill(r, snap(dst), c);
    return;
  }
  if (preserveAspect && sprite->height() > 0 && dst.h > 0) {
    float aspect = static_cast<float>(sprite->width()) / sprite->height();
    // For a square sprite in a 200 x 100 target, 2 > 1, so the width becomes 100 and x moves right
    // by 50.
    if (dst.w / dst.h > aspect) {
      float w = dst.h * aspect;
      dst.x += (dst.w - w) / 2;
      dst.w = w;
    } else {
      float h = dst.w / aspect;
      dst.y += (dst.h - h) / 2;
      dst.h = h;
    }
  }
  SDL_Rect px = snap(dst);
  int border = sliced ? sliceBorder : 0;
  int borderPixels = border
                         ? static_cast<int>(std::lround(sliceBorder * borderScale * canvas.scale() *
                                                        rectTransform().worldScale))
                         : 0;
  SDL_Texture* tex = canvas.spriteAt(*sprite, px.w, px.h, c, border, borderPixels);
  if (!tex) return;
  float angle = rectTransform().localRotation;
  // Capped at half the size so that opposite strips never overlap.
  int b = std::min({borderPixels, px.w / 2, px.h / 2});
  if (angle == 0 && border && c.a >= 1 && b > 0 && sprite->solidCentre(border)) {
    // Blend only the rounded rim; the solid middle is a plain fill, far cheaper in software.
    SDL_Rect rim[4] = {{0, 0, px.w, b},
                       {0, px.h - b, px.w, b},
                       {0, b, b, px.h - 2 * b},
                       {px.w - b, b, b, px.h - 2 * b}};
    for (const SDL_Rect& part : rim) {
      SDL_Rect to{px.x + part.x, px.y + part.y, part.w, part.h};
      if (part.w > 0 && part.h > 0) SDL_RenderCopy(r, tex, &part, &to);
    }
    fill(r, {px.x + b, px.y + b, px.w - 2 * b, px.h - 2 * b}, c);
    return;
  }
  // SDL turns clockwise for positive angles, hence the minus sign.
  if (angle != 0)
    SDL_RenderCopyEx(r, tex, nullptr, &px, -angle, nullptr, SDL_FLIP_NONE);
  else
    SDL_RenderCopy(r, tex, nullptr, &px);
}

}  // namespace engine
