#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/graphic.h"

namespace engine {

// Shows pixels that change at run time (a camera picture). ARGB8888 rows, width * height.
class RawImage : public Graphic {
 public:
  ~RawImage() override;
  void setPixels(int width, int height, const std::vector<uint32_t>& argb);
  bool mirrored = false;
  float rotation = 0;  // degrees clockwise

  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  bool dirty_ = false;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
};

}  // namespace engine
