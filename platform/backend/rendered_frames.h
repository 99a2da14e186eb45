#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/media/main_view.h"

namespace engine {

// A frame drawn into a memory surface: its pixels are read where they are, with no copy.
class SurfaceFrame final : public RenderedFrame {
 public:
  explicit SurfaceFrame(SDL_Surface* surface);
  const uint8_t* pixels(int& pitch) const override;

 private:
  SDL_Surface* surface_;
};

// A frame that lives with a window's renderer: read back into memory this frame keeps.
class ReadBackFrame final : public RenderedFrame {
 public:
  explicit ReadBackFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
  // Takes the renderer's output size; 0 x 0 when it cannot be told.
  void track();
  const uint8_t* pixels(int& pitch) const override;

 private:
  SDL_Renderer* renderer_;
  mutable std::vector<uint8_t> readBack_;
};

}  // namespace engine
