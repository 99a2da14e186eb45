#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/rendered_frames.h"
#include "platform/core/vec.h"
#include "platform/ui/canvas.h"

namespace engine {

// A real SDL window, portrait and phone-shaped by default. The keyboard and mouse stand in for
// the phone: Down arrow held = screen facing the floor, Up arrow held = facing the ceiling,
// mouse drag = touch, Esc = back key. Frames are drawn at the display's pace (presenting waits
// for its refresh); game logic moves in fixed steps of `fps` a second.
class DesktopBackend : public Backend {
 public:
  // A window of about width x height whose picture is seen as a canvas of `reference` units.
  // Throws std::runtime_error when no window can be opened (no display).
  DesktopBackend(const std::string& title, int width, int height, Vector2 reference, int fps);
  ~DesktopBackend() override;

  Canvas& canvas() override { return *canvas_; }
  PixelSize outputSize() override;
  double secondsSinceLastFrame() override;
  const RenderedFrame& drawnFrame() override;
  bool pollEvents(UiInput& ui) override;

 protected:
  void showFrame() override;

 private:
  void updateGravity();
  void close();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<Canvas> canvas_;
  std::optional<ReadBackFrame> frame_;
  Uint64 last_ = 0;  // when the last frame began; 0 before the first
  bool mouseDown_ = false;
};

}  // namespace engine
