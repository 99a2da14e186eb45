#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/resources.h"

namespace engine {

// The lines a text breaks into at `pixels` size: at each "\n", and between words wherever a line
// would grow wider than wrapWidth pixels (0: only at "\n"). A word wider than that stays whole.
std::vector<std::string> wrapLines(Font& font, int pixels, std::string_view text, int wrapWidth);

// Size in pixels of lines drawn `skip` pixels apart.
SDL_Point linesExtent(Font& font, int pixels, const std::vector<std::string>& lines, int skip);

}  // namespace engine
