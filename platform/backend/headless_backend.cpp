#include "platform/backend/headless_backend.h"

#include <SDL_image.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/log.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height, int fps, bool realtime)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
      fps_(fps > 0 ? fps : 60),
      realtime_(realtime),
      nextFrame_(std::chrono::steady_clock::now()) {
  if (!renderer_) {
    std::string reason = SDL_GetError();
    SDL_FreeSurface(surface_);
    throw std::runtime_error("software renderer: " + reason);
  }
}

HeadlessBackend::~HeadlessBackend() {
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void HeadlessBackend::showFrame() {
  if (!realtime_) return;
  nextFrame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / fps_));
  auto now = std::chrono::steady_clock::now();
  if (nextFrame_ < now) nextFrame_ = now;  // late: catch up rather than rush
  std::this_thread::sleep_until(nextFrame_);
}

bool HeadlessBackend::saveScreenshot(const std::filesystem::path& file) {
  return savePng(surface_, file);
}

bool savePng(SDL_Surface* surface, const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(surface, file.c_str()) != 0) {
    Log::write("Screenshot " + file.string() + " could not be written: " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
