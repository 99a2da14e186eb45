#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/core/resources.h"

namespace engine {

// The widest and tallest picture of text made, in pixels: a longer text is cut there, so no
// text, however long, asks for more memory than that.
inline constexpr int kMaxTextPixels = 16384;

// One line of text in the game font, with characters the font lacks (the replacement
// character for bytes that were not text, other scripts) taken from a system font.
int lineWidth(Font& font, int pixels, std::string_view line);
// White, on a transparent surface as tall as the game font's line, at most kMaxTextPixels wide;
// nullptr for an empty line.
SDL_Surface* renderLine(Font& font, int pixels, std::string_view line);

}  // namespace engine
