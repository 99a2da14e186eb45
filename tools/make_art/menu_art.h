#pragma once

#include "sprite_folder.h"
#include "text.h"

namespace make_art {

// The main menu's pictures:
// - "Menu/t30On" ... "Menu/t120Off": the four round lengths as one segmented bar, each segment
//   selected (yellow) and unselected (panel blue), the outer ends rounded;
// - "Menu/videoOn", "Menu/videoOff": the filming toggle, a camera lit up or greyed and struck;
// - "Menu/idioma_en", "Menu/idioma_es": the language toggle showing the language now chosen;
// - "Menu/coin": the coin next to the balance.
void drawMenuArt(FontBook& fonts, SpriteFolder& sprites);

}  // namespace make_art
