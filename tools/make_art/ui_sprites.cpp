#include "ui_sprites.h"

#include "palette.h"

namespace make_art {
namespace {

constexpr int kShapeSize = 128;
constexpr float kPanelCorner = 40.0f;
constexpr Point kCentre{kShapeSize / 2.0f, kShapeSize / 2.0f};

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
  Canvas shadow(kShapeSize, kShapeSize);
  shadow.fillSoft(roundedRect(kCoreInset, kCoreInset, kShapeSize - kCoreInset,
                              kShapeSize - kCoreInset, kPanelCorner - kCoreInset),
                  withAlpha(kBlack, 0.6f), 7.0f);
  sprites.save(shadow, "UI/shadow");
}

void drawResultMarks(SpriteFolder& sprites) {
  constexpr float kStroke = 9.0f;
  drawResultMark(sprites, "Resultado/btn_acierto_score", kGuessed,
                 polyline({{38.0f, 66.0f}, {56.0f, 84.0f}, {90.0f, 46.0f}}, kStroke));
  drawResultMark(sprites, "Resultado/btn_fallo_score", kPassed,
                 unite(segment({44.0f, 44.0f}, {84.0f, 84.0f}, kStroke),
                       segment({84.0f, 44.0f}, {44.0f, 84.0f}, kStroke)));
}

}  // namespace make_art
