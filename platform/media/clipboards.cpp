/*
 * Two clipboards: one keeps the text in the object itself, the other trades C strings with SDL.
 */
#include "platform/media/clipboards.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace engine {

bool MemoryClipboard::setText(std::string_view text) {
  text_ = text;
  Log::write("Copied to the clipboard: " + text_);
  return true;
}

bool SdlClipboard::setText(std::string_view text) {
  if (SDL_SetClipboardText(std::string(text).c_str()) == 0) return true;
  Log::error(std::string("The clipboard could not be set: ") + SDL_GetError());
  return false;
}

std::string SdlClipboard::text() {
  // SDL allocates this text, so it is copied before SDL_free; a null becomes an empty string.
  char* got = SDL_GetClipboardText();
  std::string text = got ? got : "";
  SDL_free(got);
  return text;
}

}  // namespace engine
