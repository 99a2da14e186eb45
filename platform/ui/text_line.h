#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/core/resources.h"

namespace engine {

// One line of text in the game font, with characters the font lacks (the replacement
// character for bytes that were not text, other scripts) taken from a system font.
int lineWidth(Font& font, int pixels, std::string_view line);
// White, on a transparent surface as tall as the game font's line; nullptr for an empty line.
SDL_Surface* renderLine(Font& font, int pixels, std::string_view line);

}  // namespace engine
