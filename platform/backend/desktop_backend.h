#pragma once

#include <string>

#include "platform/backend/backend.h"

namespace engine {

// A real SDL window, portrait and phone-shaped by default. The keyboard and mouse stand in for
// the phone: Down arrow held = screen facing the floor, Up arrow held = facing the ceiling,
// mouse drag = touch, Esc = back key.
class DesktopBackend : public Backend {
 public:
  // Throws std::runtime_error when no window can be opened (no display).
  DesktopBackend(const std::string& title, int width, int height);
  ~DesktopBackend() override;

  SDL_Renderer* renderer() override { return renderer_; }
  PixelSize outputSize() override;
  double frameDelta() override;
  bool saveScreenshot(const std::filesystem::path& file) override;

 protected:
  bool pollEvents(UiInput& ui, const Canvas& canvas) override;
  void showFrame() override;

 private:
  void updateGravity();
  void close();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Uint64 last_ = 0;
  bool mouseDown_ = false;
};

}  // namespace engine
