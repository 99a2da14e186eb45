#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/rendered_frames.h"
#include "platform/backend/sdl_input.h"
#include "platform/core/vec.h"
#include "platform/ui/canvas.h"

namespace engine {

// Frames drawn by SDL's renderer into a window: the desktop's window and the page's canvas.
// Frames come at the display's pace; the time between them is measured.
class WindowBackend : public Backend {
 public:
  ~WindowBackend() override;

  Canvas& canvas() override { return *canvas_; }
  PixelSize outputSize() override;
  double secondsSinceLastFrame() override;
  const RenderedFrame& drawnFrame() override;

 protected:
  // Starts SDL's video, lets `prepare` check the display and adjust the size (it may throw),
  // then opens a window of about width x height whose picture is seen as a canvas of
  // `reference` units, with an accelerated renderer or else SDL's software one. Throws
  // std::runtime_error saying what is missing, leaving nothing open.
  WindowBackend(int fps, const std::string& title, int width, int height, Uint32 windowFlags,
                Uint32 rendererFlags, Vector2 reference,
                const std::function<void(int& width, int& height)>& prepare = {});
  // The window's events into the UI; false when it was closed.
  bool forwardEvents(UiInput& ui) { return input_.forward(window_, renderer_, *canvas_, ui); }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Uint64 last_ = 0;  // when the last frame began; 0 before the first

 private:
  void close();
  std::optional<Canvas> canvas_;
  std::optional<ReadBackFrame> frame_;
  SdlInput input_;
};

}  // namespace engine
