#pragma once

#include <array>
#include <vector>

#include "game/name_generator.h"

namespace frente {

using FillOperation = void (NameGenerator::*)();

// The lists a built-in category appends, in order, per language.
struct CategoryLists {
  std::vector<FillOperation> english;
  std::vector<FillOperation> spanish;
};

// Index = category id; id 0 (the player's own list) is read from the file instead.
const std::array<CategoryLists, 30>& categoryCatalogue();

}  // namespace frente
