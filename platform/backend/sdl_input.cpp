/*
 * Drains SDL's event queue once a call and passes each event it knows to the UI or the back key.
 * Positions are scaled from window units to renderer pixels and then to canvas units. Whether the
 * left button is held is remembered between calls, since a drag spans many frames.
 */
#include "platform/backend/sdl_input.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/device/back_key.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input.h"

namespace engine {

bool SdlInput::forward(SDL_Window* window, SDL_Renderer* renderer, Canvas& canvas, UiInput& ui) {
  int windowW = 1, windowH = 1, outW = 1, outH = 1;
  SDL_GetWindowSize(window, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  // Events come in window units; the canvas is laid out in the renderer's pixels.
  float kx = static_cast<float>(outW) / std::max(1, windowW);
  // On a high-density screen a window 400 high may have 800 pixels of output, so ky is 2 and y 100
  // becomes 200. The max() avoids dividing by zero.
  float ky = static_cast<float>(outH) / std::max(1, windowH);
  auto toCanvas = [&](int x, int y) { return canvas.toCanvas(x * kx, y * ky); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Events still queued behind this one stay unread.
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
        // An Up is sent only after a Down, so the UI sees them in pairs.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          ui.pointer(
              {PointerEvent::Phase::Up, 0, toCanvas(e.button.x, e.button.y), Time::unscaledTime()});
        }
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        // The scroll goes to whatever lies under the cursor, so its position is asked for here.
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
  return true;
}

}  // namespace engine
