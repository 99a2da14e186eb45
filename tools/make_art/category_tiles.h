#pragma once

#include <vector>

#include "category_table.h"
#include "sprite_folder.h"
#include "text.h"

namespace make_art {

// Draws the four pictures of every category: "Categorias/Categorias/Ing/<id>" and ".../Esp/<id>",
// each off and with "_on". Off is a muted, darker tile with soft text; on is the bright category
// colour with a light rim, a glow and a check badge in the top right corner.
void drawCategoryTiles(const std::vector<Category>& categories, FontBook& fonts,
                       SpriteFolder& sprites);

}  // namespace make_art
