#include "platform/backend/desktop_backend.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/time.h"
#include "platform/device/back_key.h"
#include "platform/device/motion_sensor.h"
#include "platform/ui/ui_input.h"

namespace engine {

DesktopBackend::DesktopBackend(const std::string& title, int width, int height, Vector2 reference,
                               int fps)
    : Backend(fps) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  // Without a display SDL falls back to drivers that show nothing; only take them when asked.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display: only the " + driver + " video driver is available");
  }
  // A phone is taller than most desktop screens: keep the shape, fit the height.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200 && height > usable.h - 60) {
    float k = (usable.h - 60.f) / height;
    width = std::max(200, static_cast<int>(width * k));
    height = std::max(300, static_cast<int>(height * k));
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    // The caller goes on headless: leave no window open behind it.
    std::string reason = std::string(window_ ? "no renderer: " : "no window: ") + SDL_GetError();
    close();
    throw std::runtime_error(reason);
  }
  canvas_.emplace(renderer_, reference);
  PixelSize out = outputSize();
  canvas_->resize(out.width, out.height);
  frame_.emplace(renderer_);
  SDL_StartTextInput();
}

DesktopBackend::~DesktopBackend() {
  SDL_StopTextInput();
  canvas_.reset();  // its textures go before their renderer
  close();
}

void DesktopBackend::close() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize DesktopBackend::outputSize() {
  PixelSize p;
  SDL_GetRendererOutputSize(renderer_, &p.width, &p.height);
  return p;
}

double DesktopBackend::secondsSinceLastFrame() {
  Uint64 now = SDL_GetPerformanceCounter();
  // The first frame comes after the launch's work, which is no time the game owes itself.
  double dt =
      last_ ? static_cast<double>(now - last_) / SDL_GetPerformanceFrequency() : updateStep();
  last_ = now;
  return dt;
}

void DesktopBackend::updateGravity() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  float z = 0;
  if (keys[SDL_SCANCODE_DOWN]) z = 1;
  if (keys[SDL_SCANCODE_UP]) z = -1;
  MotionSensor::setGravity({0, 0, z});
}

bool DesktopBackend::pollEvents(UiInput& ui) {
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  PixelSize out = outputSize();
  float kx = static_cast<float>(out.width) / std::max(1, windowW);
  float ky = static_cast<float>(out.height) / std::max(1, windowH);
  auto toCanvas = [&](int x, int y) { return canvas_->toCanvas(x * kx, y * ky); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          ui.pointer({PointerEvent::Phase::Down, 0, toCanvas(e.button.x, e.button.y),
                      Time::unscaledTime()});
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_)
          ui.pointer({PointerEvent::Phase::Move, 0, toCanvas(e.motion.x, e.motion.y),
                      Time::unscaledTime()});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          ui.pointer(
              {PointerEvent::Phase::Up, 0, toCanvas(e.button.x, e.button.y), Time::unscaledTime()});
        }
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        ui.scroll(toCanvas(mx, my), -e.wheel.preciseY * 60);
        break;
      }
      case SDL_TEXTINPUT:
        ui.text(e.text.text);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
          BackKey::pressed().invoke();
        else if (e.key.keysym.sym == SDLK_BACKSPACE)
          ui.backspace();
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          ui.submit();
        break;
      default:
        break;
    }
  }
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

const RenderedFrame& DesktopBackend::drawnFrame() {
  frame_->track();
  return *frame_;
}

}  // namespace engine
