#pragma once

#include <SDL.h>

namespace engine {

class Canvas;
class UiInput;

// SDL's window events as the game's input, for the window and the page alike: the left mouse
// button (and a touch, which SDL hands on as the mouse) as the pointer, the wheel as scrolling,
// typed text, Backspace and Enter for text input, Esc and the back key as the back key.
class SdlInput {
 public:
  // Everything waiting; false when the window was closed.
  bool forward(SDL_Window* window, SDL_Renderer* renderer, Canvas& canvas, UiInput& ui);

 private:
  bool mouseDown_ = false;
};

}  // namespace engine
