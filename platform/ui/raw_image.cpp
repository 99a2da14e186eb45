#include "platform/ui/raw_image.h"

namespace engine {
namespace {

// Camera pictures change every frame, so their colour is applied while drawing.
void applyColor(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, colourByte(c.r), colourByte(c.g), colourByte(c.b));
  SDL_SetTextureAlphaMod(texture, colourByte(c.a));
}

}  // namespace

RawImage::~RawImage() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void RawImage::setPixels(int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) return;
  pixels_ = argb;
  if (width != width_ || height != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  width_ = width;
  height_ = height;
  dirty_ = true;
}

void RawImage::draw(Canvas& canvas, const Rect& rect) {
  if (pixels_.empty()) return;
  if (texture_ && owner_ != canvas.renderer()) texture_ = nullptr;  // renderer of an ended run
  if (!texture_) {
    texture_ = SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, width_, height_);
    owner_ = canvas.renderer();
    dirty_ = true;
  }
  if (!texture_) return;
  if (dirty_) {
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 4);
    dirty_ = false;
  }
  applyColor(texture_, finalColor());
  SDL_FRect dst = canvas.toPixels(rect);
  SDL_RenderCopyExF(canvas.renderer(), texture_, nullptr, &dst, rotation, nullptr,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace engine
