// frente-make-art OUTDIR: draws the game's sprites into OUTDIR (normally assets/sprites).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <iostream>

#include "category_table.h"
#include "category_tiles.h"
#include "icons.h"
#include "menu_art.h"
#include "sprite_folder.h"
#include "text.h"
#include "ui_sprites.h"

// Exits with 2 for a wrong argument count, 1 when SDL cannot start, a sprite failed or the table
// gave no rows, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: frente-make-art OUTDIR\n";
    return 2;
  }
  // No SDL subsystem is needed, as the pictures are drawn in memory.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::cerr << "make-art: cannot start SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);

  make_art::SpriteFolder sprites(argv[1]);
  const auto categories = make_art::readCategoryTable(FRENTE_ART_CATEGORIES);
  if (categories.empty()) std::cerr << "make-art: no categories to draw\n";
  {
    // The block ends the font book before TTF_Quit, because fonts have to be closed while SDL_ttf
    // is still running.
    make_art::FontBook fonts(FRENTE_ART_FONT);
    make_art::drawCategoryTiles(categories, fonts, sprites);
    make_art::drawMenuArt(fonts, sprites);
  }
  make_art::drawResultMarks(sprites);
  make_art::drawUiShapes(sprites);
  make_art::drawIcons(sprites);

  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  std::cout << "make-art: " << sprites.written() << " sprites written to " << argv[1];
  if (sprites.failed() > 0) std::cout << ", " << sprites.failed() << " failed";
  std::cout << "\n";
  // An empty table does not stop the other sprites from being drawn, but it does fail the run.
  return sprites.failed() > 0 || categories.empty() ? 1 : 0;
}
