#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

#include "platform/backend/backend.h"
#include "platform/backend/rendered_frames.h"
#include "platform/core/vec.h"
#include "platform/ui/canvas.h"

namespace engine {

// No window: frames are drawn by SDL's software renderer into memory, one update step apart, so
// runs are repeatable and screenshots work on machines without a display. Input comes from the
// scenario it plays.
class HeadlessBackend : public Backend {
 public:
  // A width x height frame seen as a canvas of `reference` units. `realtime`: presenting keeps
  // to the frame rate on the wall clock, as a window would.
  HeadlessBackend(int width, int height, Vector2 reference, int fps, bool realtime = false);
  ~HeadlessBackend() override;

  Canvas& canvas() override { return *canvas_; }
  PixelSize outputSize() override { return {surface_->w, surface_->h}; }
  double secondsSinceLastFrame() override { return updateStep(); }
  const RenderedFrame& drawnFrame() override { return *frame_; }
  // Its only input is the scenario it plays.
  bool pollEvents(UiInput&) override { return true; }

 protected:
  void showFrame() override;

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::optional<Canvas> canvas_;
  std::optional<SurfaceFrame> frame_;
  bool realtime_;
  std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace engine
