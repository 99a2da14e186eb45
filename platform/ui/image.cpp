#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void drawSliced(Canvas& canvas, SDL_Texture* tex, const Sprite& sprite, SDL_FRect dst, int border,
                float borderPixels) {
  float b = std::min({borderPixels, dst.w / 2, dst.h / 2});
  int sw = sprite.width(), sh = sprite.height();
  int srcX[4] = {0, border, sw - border, sw};
  int srcY[4] = {0, border, sh - border, sh};
  float dstX[4] = {dst.x, dst.x + b, dst.x + dst.w - b, dst.x + dst.w};
  float dstY[4] = {dst.y, dst.y + b, dst.y + dst.h - b, dst.y + dst.h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_Rect s{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      SDL_FRect d{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
      if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopyF(canvas.renderer(), tex, &s, &d);
    }
  }
}

}  // namespace

void Image::draw(Canvas& canvas, const Rect& rect) {
  SDL_FRect dst = canvas.toPixels(rect);
  Color c = finalColor();
  if (c.a <= 0) return;
  SDL_Renderer* r = canvas.renderer();
  if (!sprite) {
    auto byte = [](float v) {
      return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    SDL_SetRenderDrawBlendMode(r, c.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderFillRectF(r, &dst);
    return;
  }
  SDL_Texture* tex = canvas.textureFor(*sprite);
  if (!tex) return;
  applyColor(tex, c);
  if (sliced && sliceBorder > 0) {
    float borderPixels = sliceBorder * borderScale * canvas.scale() * rectTransform().worldScale;
    drawSliced(canvas, tex, *sprite, dst, sliceBorder, borderPixels);
    return;
  }
  if (preserveAspect && sprite->height() > 0 && dst.h > 0) {
    float aspect = static_cast<float>(sprite->width()) / sprite->height();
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
  float angle = rectTransform().localRotation;
  if (angle != 0)
    SDL_RenderCopyExF(r, tex, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
  else
    SDL_RenderCopyF(r, tex, nullptr, &dst);
}

}  // namespace engine
