#include "platform/ui/raw_image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Camera pictures change every frame, so their colour is applied while drawing.
void applyColour(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, colourByte(c.r), colourByte(c.g), colourByte(c.b));
  SDL_SetTextureAlphaMod(texture, colourByte(c.a));
}

// Clockwise quarter turns for a rotation in degrees (counter-clockwise positive), or -1 when
// the angle is not a whole number of quarters.
int quarterTurns(float degrees) {
  float quarters = -degrees / 90.f;
  float whole = std::round(quarters);
  if (std::fabs(quarters - whole) > 1e-3f) return -1;
  return ((static_cast<int>(whole) % 4) + 4) % 4;
}

// The rectangle turned about its centre by a quarter turn.
Rect turned(const Rect& r) {
  float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  return {cx - r.height / 2, cy - r.width / 2, r.height, r.width};
}

}  // namespace

RawImage::~RawImage() {
  if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
}

void RawImage::setPixels(int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) return;
  store(argb.data(), width, height);
}

void RawImage::store(const uint32_t* argb, int width, int height) {
  pixels_.assign(argb, argb + static_cast<size_t>(width) * height);
  width_ = width;
  height_ = height;
  dirty_ = true;
}

void RawImage::arrange(int quarters, bool flip) {
  shownQuarters_ = quarters;
  shownFlip_ = flip;
  bool sideways = quarters % 2 == 1;
  shownWidth_ = sideways ? height_ : width_;
  shownHeight_ = sideways ? width_ : height_;
  if (quarters == 0 && !flip) return;  // drawn straight from pixels_
  shown_.resize(pixels_.size());
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = &pixels_[static_cast<size_t>(flip ? height_ - 1 - y : y) * width_];
    for (int x = 0; x < width_; ++x) {
      int tx = x, ty = y;  // where (x, y) lands after the clockwise turns
      switch (quarters) {
        case 1:
          tx = height_ - 1 - y;
          ty = x;
          break;
        case 2:
          tx = width_ - 1 - x;
          ty = height_ - 1 - y;
          break;
        case 3:
          tx = y;
          ty = width_ - 1 - x;
          break;
        default:
          break;
      }
      shown_[static_cast<size_t>(ty) * shownWidth_ + tx] = row[x];
    }
  }
}

bool RawImage::hides(const Rect& area) const {
  if (!enabled() || !texture || !texture->opaque() || pixels_.empty() || finalColour().a < 1)
    return false;
  const RectTransform& rt = rectTransform();
  int quarters = quarterTurns(rt.localRotation);
  if (quarters < 0) return false;
  return (quarters % 2 == 1 ? turned(rt.worldRect) : rt.worldRect).covers(area);
}

void RawImage::draw(Canvas& canvas, const Rect& rect) {
  if (texture)
    texture->readIfNewer(serial_,
                         [this](const uint32_t* argb, int w, int h) { store(argb, w, h); });
  if (pixels_.empty()) return;
  const RectTransform& rt = rectTransform();
  bool flip = rt.localScale.y < 0;
  int quarters = quarterTurns(rt.localRotation);
  int arranged = std::max(quarters, 0);
  if (dirty_ || arranged != shownQuarters_ || flip != shownFlip_) {
    arrange(arranged, quarters >= 0 && flip);
    dirty_ = true;
  }

  SDL_Renderer* r = canvas.renderer();
  if (sdlTexture_ &&
      (owner_ != r || textureWidth_ != shownWidth_ || textureHeight_ != shownHeight_)) {
    if (owner_ == r) SDL_DestroyTexture(sdlTexture_);  // else it went with the ended run's renderer
    sdlTexture_ = nullptr;
  }
  if (!sdlTexture_) {
    sdlTexture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    shownWidth_, shownHeight_);
    owner_ = r;
    textureWidth_ = shownWidth_;
    textureHeight_ = shownHeight_;
    dirty_ = true;
  }
  if (!sdlTexture_) return;
  if (dirty_) {
    const auto& source = (shownQuarters_ == 0 && !shownFlip_) ? pixels_ : shown_;
    SDL_UpdateTexture(sdlTexture_, nullptr, source.data(), shownWidth_ * 4);
    dirty_ = false;
  }
  applyColour(sdlTexture_, finalColour());

  SDL_FRect dst = canvas.toPixels(rect);
  if (quarters < 0) {  // any other angle: SDL turns it (slowly, in software)
    SDL_RenderCopyExF(r, sdlTexture_, nullptr, &dst, -rt.localRotation, nullptr,
                      flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  if (quarters % 2 == 1) {  // the rectangle turned about its centre
    float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    std::swap(dst.w, dst.h);
    dst.x = cx - dst.w / 2;
    dst.y = cy - dst.h / 2;
  }
  // Only the part inside the clip (or the screen) is copied.
  const SDL_Rect* clip = canvas.clip();
  float left = clip ? clip->x : 0, top = clip ? clip->y : 0;
  float right = clip ? clip->x + clip->w : canvas.pixelWidth();
  float bottom = clip ? clip->y + clip->h : canvas.pixelHeight();
  left = std::max(left, dst.x);
  top = std::max(top, dst.y);
  right = std::min(right, dst.x + dst.w);
  bottom = std::min(bottom, dst.y + dst.h);
  if (right <= left || bottom <= top || dst.w <= 0 || dst.h <= 0) return;
  float sx = shownWidth_ / dst.w, sy = shownHeight_ / dst.h;
  int x0 = std::clamp(static_cast<int>(std::floor((left - dst.x) * sx)), 0, shownWidth_ - 1);
  int y0 = std::clamp(static_cast<int>(std::floor((top - dst.y) * sy)), 0, shownHeight_ - 1);
  int x1 = std::clamp(static_cast<int>(std::ceil((right - dst.x) * sx)), x0 + 1, shownWidth_);
  int y1 = std::clamp(static_cast<int>(std::ceil((bottom - dst.y) * sy)), y0 + 1, shownHeight_);
  SDL_Rect from{x0, y0, x1 - x0, y1 - y0};
  // Each edge rounded on its own, so the part drawn reaches every edge of the visible part.
  int toLeft = static_cast<int>(std::lround(dst.x + x0 / sx));
  int toTop = static_cast<int>(std::lround(dst.y + y0 / sy));
  SDL_Rect to{toLeft, toTop, static_cast<int>(std::lround(dst.x + x1 / sx)) - toLeft,
              static_cast<int>(std::lround(dst.y + y1 / sy)) - toTop};
  // Rounding can put an edge a pixel past the screen, and the software renderer scales such a
  // picture through a scratch surface of its whole size, made, cleared and copied every frame.
  SDL_Rect screen{0, 0, canvas.pixelWidth(), canvas.pixelHeight()}, onScreen;
  if (!SDL_IntersectRect(&to, &screen, &onScreen)) return;
  SDL_RenderCopy(r, sdlTexture_, &from, &onScreen);
}

}  // namespace engine
