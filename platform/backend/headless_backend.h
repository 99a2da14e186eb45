#pragma once

#include <chrono>

#include "platform/backend/backend.h"

namespace engine {

// No window: frames are drawn by SDL's software renderer into memory at a fixed step, so runs
// are repeatable and screenshots work on machines without a display. Input comes from the
// scenario it plays.
class HeadlessBackend : public Backend {
 public:
  // `realtime`: presenting keeps to the frame rate on the wall clock, as a window would.
  HeadlessBackend(int width, int height, int fps, bool realtime = false);
  ~HeadlessBackend() override;

  SDL_Renderer* renderer() override { return renderer_; }
  PixelSize outputSize() override { return {surface_->w, surface_->h}; }
  double frameDelta() override { return 1.0 / fps_; }
  bool saveScreenshot(const std::filesystem::path& file) override;
  SDL_Surface* frameSurface() override { return surface_; }
  SDL_Surface* surface() const { return surface_; }

 protected:
  // Its only input is the scenario it plays.
  bool pollEvents(UiInput&, const Canvas&) override { return true; }
  void showFrame() override;

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  int fps_;
  bool realtime_;
  std::chrono::steady_clock::time_point nextFrame_;
};

// Writes a surface as PNG, creating the folder; false (and a log line) on failure.
bool savePng(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace engine
