#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/core/event.h"

namespace engine {

// The frame the main view has just drawn, readable until the frame is presented.
class RenderedFrame {
 public:
  RenderedFrame(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
      : renderer_(renderer), surface_(surface), width_(width), height_(height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  // The picture's ARGB8888 rows and the bytes between them, or null when it cannot be read:
  // the headless frame in memory itself, or a copy read back from the window's renderer. Valid
  // until the next call or the next frame.
  const uint8_t* pixels(int& pitch) const;

 private:
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // the headless frame in memory, or null (read back from the renderer)
  int width_, height_;
};

// The screen's main view: whoever films the game listens to every frame it draws.
class MainView {
 public:
  static Event<const RenderedFrame&>& drawn();
  // The frame loop calls this after drawing and before presenting.
  static void frameDrawn(SDL_Renderer* renderer, SDL_Surface* headlessSurface);
};

}  // namespace engine
