#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/texture_source.h"

namespace engine {

// Shows pixels that change at run time: set with setPixels(), or pulled every frame from
// `texture` (a camera picture). ARGB8888 rows, width * height. The rectangle's rotation turns
// the picture and a negative vertical scale flips it; quarter turns and flips are done on the
// pixels, and only the part on screen is drawn, which keeps a full-screen camera picture cheap
// for the software renderer.
class RawImage : public Graphic {
 public:
  ~RawImage() override;
  void setPixels(int width, int height, const std::vector<uint32_t>& argb);
  std::shared_ptr<TextureSource> texture;

  void draw(Canvas& canvas, const Rect& rect) override;
  // Whether, drawn now, it hides all of `area` (world units) under an opaque picture.
  bool hides(const Rect& area) const;

 private:
  void store(const uint32_t* argb, int width, int height);
  // The picture as shown: flipped, then turned clockwise by `quarters` quarter turns.
  void arrange(int quarters, bool flip);

  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  uint64_t serial_ = 0;
  std::vector<uint32_t> shown_;
  int shownWidth_ = 0, shownHeight_ = 0;
  int shownQuarters_ = 0;
  bool shownFlip_ = false;
  bool dirty_ = false;
  SDL_Texture* sdlTexture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  SDL_Renderer* owner_ = nullptr;
};

}  // namespace engine
