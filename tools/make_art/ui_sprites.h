#pragma once

#include "sprite_folder.h"

namespace make_art {

// "UI/rounded", "UI/circle" and "UI/shadow": white (the shadow black) shapes that the game tints
// and stretches as nine-slices when it draws them; and the rate-us cards "RateUs/fondo" and
// "RateUs/fondo_elegido", drawn in their own colours.
void drawUiShapes(SpriteFolder& sprites);

// "Resultado/btn_acierto_score" and "Resultado/btn_fallo_score": the round badges of the results
// list, a check on the guessed green and a cross on the passed red.
void drawResultMarks(SpriteFolder& sprites);

}  // namespace make_art
