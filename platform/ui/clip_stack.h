#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// Nested clipping rectangles of a renderer, in pixels: each new one is cut to the one around it.
class ClipStack {
 public:
  explicit ClipStack(SDL_Renderer* renderer) : renderer_(renderer) {}

  void push(SDL_Rect clip);
  void pop();
  const SDL_Rect* current() const { return clips_.empty() ? nullptr : &clips_.back(); }

 private:
  SDL_Renderer* renderer_;
  std::vector<SDL_Rect> clips_;
};

}  // namespace engine
