/*
 * Opens SDL's video, a window and a renderer in that order, and takes them down in reverse. A
 * constructor that throws gets no destructor call, so each failure path undoes what was opened
 * before it throws. After that, the canvas and the frame reader both work on the one renderer.
 */
#include "platform/backend/window_backend.h"

#include <stdexcept>

namespace engine {

WindowBackend::WindowBackend(int fps, const std::string& title, int width, int height,
                             Uint32 windowFlags, Uint32 rendererFlags, Vector2 reference,
                             const std::function<void(int& width, int& height)>& prepare)
    : Backend(fps) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  try {
    if (prepare) prepare(width, height);
  } catch (...) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, windowFlags);
  if (window_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | rendererFlags);
    // The fallback drops rendererFlags, so a vsync asked for there is not requested from the
    // software renderer.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    // The caller goes on without: leave no window open behind it.
    std::string reason = std::string(window_ ? "no renderer: " : "no window: ") + SDL_GetError();
    close();
    throw std::runtime_error(reason);
  }
  canvas_.emplace(renderer_, reference);
  // Laid out in the renderer's real pixels, which on a high-density screen outnumber the window's
  // units.
  PixelSize out = outputSize();
  canvas_->resize(out.width, out.height);
  frame_.emplace(renderer_);
  SDL_StartTextInput();
}

WindowBackend::~WindowBackend() {
  SDL_StopTextInput();
  canvas_.reset();  // its textures go before their renderer
  close();
}

// Also runs half-way through construction, hence the null checks. The video subsystem is counted
// by SDL, so this quit matches the constructor's one init.
void WindowBackend::close() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize WindowBackend::outputSize() {
  PixelSize p;
  SDL_GetRendererOutputSize(renderer_, &p.width, &p.height);
  return p;
}

double WindowBackend::secondsSinceLastFrame() {
  Uint64 now = SDL_GetPerformanceCounter();
  // The first frame comes after the launch's work, which is no time the game owes itself.
  double dt =
      last_ ? static_cast<double>(now - last_) / SDL_GetPerformanceFrequency() : updateStep();
  last_ = now;
  return dt;
}

const RenderedFrame& WindowBackend::drawnFrame() {
  // The window may have been resized since the last frame, so the size is taken anew.
  frame_->track();
  return *frame_;
}

}  // namespace engine
