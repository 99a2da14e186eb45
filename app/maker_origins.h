#pragma once

#include <string>
#include <vector>

namespace frente {

// The origins of the maker's servers in the build settings: their pages stay in the game's web
// view, and only they (and the game's own page) may speak to the game from there.
std::vector<std::string> makerOrigins();

}  // namespace frente
