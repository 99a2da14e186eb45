/*
 * Paints the interface's shapes and the result badges on square canvases and hands each finished
 * picture to the sprite folder under its name. Pictures are built from back to front, so the order
 * of the fills decides what stays visible. Both badges go through one helper and differ only in
 * colour and glyph.
 */
#include "ui_sprites.h"

#include <utility>

#include "palette.h"

namespace make_art {
namespace {

constexpr int kShapeSize = 128;
constexpr float kPanelCorner = 40.0f;
constexpr Point kCentre{kShapeSize / 2.0f, kShapeSize / 2.0f};

// The smaller disc covers all but a 9-pixel ring of the first, which becomes the rim. Its gradient
// runs from 11 to 117 because that is the centre, 64, minus and plus the radius of 53. The glyph's
// soft shadow lies 3 pixels lower and has to be painted before the white glyph, or it would dull
// it.
void drawResultMark(SpriteFolder& sprites, const char* name, Colour colour, const Shape& glyph) {
  Canvas canvas(kShapeSize, kShapeSize);
  canvas.fill(circle(kCentre, 62.0f), scaled(colour, 0.68f));
  canvas.fill(circle(kCentre, 53.0f),
              verticalGradient(mix(colour, kWhite, 0.15f), scaled(colour, 0.92f), 11.0f, 117.0f));
  canvas.fillSoft(moved(glyph, 0.0f, 3.0f), withAlpha(scaled(colour, 0.35f), 0.55f), 2.5f);
  canvas.fill(glyph, kWhite);
  sprites.save(canvas, name);
}

}  // namespace

void drawUiShapes(SpriteFolder& sprites) {
  Canvas rounded(kShapeSize, kShapeSize);
  rounded.fill(roundedRect(0.0f, 0.0f, kShapeSize, kShapeSize, kPanelCorner), kWhite);
  sprites.save(rounded, "UI/rounded");

  Canvas disc(kShapeSize, kShapeSize);
  disc.fill(circle(kCentre, kShapeSize / 2.0f), kWhite);
  sprites.save(disc, "UI/circle");

  // A smaller rounded rectangle blurred out to the picture's edge: its outer fade has the panel's
  // corner radius, and every curve stays inside the 48 px nine-slice border.
  constexpr float kCoreInset = 20.0f;
  // The core spans 20 to 108 with a corner radius of 20, so its corner centres lie at 40, the same
  // as those of the panel with radius 40.
  Canvas shadow(kShapeSize, kShapeSize);
  shadow.fillSoft(roundedRect(kCoreInset, kCoreInset, kShapeSize - kCoreInset,
                              kShapeSize - kCoreInset, kPanelCorner - kCoreInset),
                  withAlpha(kBlack, 0.6f), 7.0f);
  sprites.save(shadow, "UI/shadow");

  // The rate-us card, plain while the player chooses and with a green rim once a star is on.
  constexpr Colour kRateGreen{1 / 255.0f, 135 / 255.0f, 95 / 255.0f};
  const Shape card = roundedRect(0.0f, 0.0f, kShapeSize, kShapeSize, kPanelCorner);
  // Inset and radius shrink by the same 5 pixels, which keeps the corners concentric and the
  // visible rim equally wide along straight sides and curves.
  const Shape inside =
      roundedRect(5.0f, 5.0f, kShapeSize - 5.0f, kShapeSize - 5.0f, kPanelCorner - 5.0f);
  for (const auto& [name, rim] : {std::pair{"RateUs/fondo", mix(kWhite, kInk, 0.15f)},
                                  std::pair{"RateUs/fondo_elegido", kRateGreen}}) {
    Canvas canvas(kShapeSize, kShapeSize);
    canvas.fill(card, rim);
    canvas.fill(inside, kWhite);
    sprites.save(canvas, name);
  }
}

void drawResultMarks(SpriteFolder& sprites) {
  // Half the stroke's width, so the lines are 18 pixels thick. The cross is centred on (64, 64),
  // and with its caps it reaches from 35 to 93, well inside the inner disc.
  constexpr float kStroke = 9.0f;
  drawResultMark(sprites, "Resultado/btn_acierto_score", kGuessed,
                 polyline({{38.0f, 66.0f}, {56.0f, 84.0f}, {90.0f, 46.0f}}, kStroke));
  drawResultMark(sprites, "Resultado/btn_fallo_score", kPassed,
                 unite(segment({44.0f, 44.0f}, {84.0f, 84.0f}, kStroke),
                       segment({84.0f, 44.0f}, {44.0f, 84.0f}, kStroke)));
}

}  // namespace make_art
