/*
 * Draws frames into a memory surface that the canvas, the software renderer and the frame's pixel
 * view share, so a drawn frame is already where it will be read. Showing one does nothing but
 * sleep, and that only in real time.
 */
#include "platform/backend/headless_backend.h"

#include <stdexcept>
#include <string>
#include <thread>

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height, Vector2 reference, int fps, bool realtime)
    : Backend(fps),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
      realtime_(realtime),
      nextFrame_(std::chrono::steady_clock::now()) {
  if (!renderer_) {
    std::string reason = SDL_GetError();
    // The destructor does not run when a constructor throws, so the surface is freed here;
    // SDL_FreeSurface accepts null.
    SDL_FreeSurface(surface_);
    throw std::runtime_error("software renderer: " + reason);
  }
  canvas_.emplace(renderer_, reference);
  canvas_->resize(width, height);
  frame_.emplace(surface_);
}

HeadlessBackend::~HeadlessBackend() {
  canvas_.reset();  // its textures go before their renderer
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void HeadlessBackend::showFrame() {
  if (!realtime_) return;
  // Counted from the previous deadline, not from now, so small oversleeps do not add up.
  nextFrame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(updateStep()));
  auto now = std::chrono::steady_clock::now();
  if (nextFrame_ < now) nextFrame_ = now;  // late: catch up rather than rush
  std::this_thread::sleep_until(nextFrame_);
}

}  // namespace engine
