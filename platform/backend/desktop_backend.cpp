#include "platform/backend/desktop_backend.h"

#include <algorithm>
#include <stdexcept>

#include "platform/device/motion_sensor.h"

namespace engine {
namespace {

// Without a display SDL falls back to drivers that show nothing; only take them when asked. A
// phone is taller than most desktop screens: keep the shape, fit the height.
void checkDisplay(int& width, int& height) {
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
    throw std::runtime_error("no display: only the " + driver + " video driver is available");
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200 && height > usable.h - 60) {
    float k = (usable.h - 60.f) / height;
    width = std::max(200, static_cast<int>(width * k));
    height = std::max(300, static_cast<int>(height * k));
  }
}

}  // namespace

DesktopBackend::DesktopBackend(const std::string& title, int width, int height, Vector2 reference,
                               int fps)
    : WindowBackend(fps, title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI,
                    SDL_RENDERER_PRESENTVSYNC, reference, checkDisplay) {}

void DesktopBackend::updateGravity() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  float z = 0;
  if (keys[SDL_SCANCODE_DOWN]) z = 1;
  if (keys[SDL_SCANCODE_UP]) z = -1;
  MotionSensor::setGravity({0, 0, z});
}

bool DesktopBackend::pollEvents(UiInput& ui) {
  if (!forwardEvents(ui)) return false;
  updateGravity();
  return true;
}

void DesktopBackend::showFrame() {
  SDL_RenderPresent(renderer_);
  // Where the renderer does not wait for the screen's refresh, keep to about one frame a step
  // instead of spinning a core.
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) /
                 static_cast<double>(SDL_GetPerformanceFrequency());
  if (spent < updateStep()) SDL_Delay(static_cast<Uint32>((updateStep() - spent) * 1000));
}

}  // namespace engine
