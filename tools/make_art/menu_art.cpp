/*
 * Draws the pictures of the menu: time segments, filming toggle, language badges and a coin.
 * drawMenuArt runs the drawing functions, which paint their canvases back to front and save them
 * under `Menu/` names. The filming toggle and the badges share toggleBody, and lettering goes
 * through setText for the mask and paintCentred for its place. A text that cannot be set is logged
 * and left out, and the picture is saved without it.
 */
#include "menu_art.h"

#include <cmath>
#include <iostream>
#include <string>

#include "palette.h"

namespace make_art {
namespace {

// Each segment is 115 x 92 units on the menu, drawn at two pixels a unit.
constexpr int kSegmentWidth = 230;
constexpr int kSegmentHeight = 184;
constexpr float kSegmentCorner = 52.0f;
constexpr int kToggleSize = 200;
constexpr float kToggleCorner = 48.0f;

enum class End { Left, Middle, Right };

// The segment's body: only the outer ends of the bar are rounded.
Shape segmentBody(End end) {
  const float w = kSegmentWidth;
  const float h = kSegmentHeight;
  const Shape box = roundedRect(0.0f, 0.0f, w, h, 0.0f);
  switch (end) {
    case End::Left:
      // The rounded box runs 52 past the inner end, to x = 282, so its right corners begin to
      // curve at 230, just where the picture stops. That end stays square and meets its neighbour.
      return intersect(box, roundedRect(4.0f, 4.0f, w + kSegmentCorner, h - 4.0f, kSegmentCorner));
    case End::Right:
      return intersect(box, roundedRect(-kSegmentCorner, 4.0f, w - 4.0f, h - 4.0f, kSegmentCorner));
    case End::Middle:
      break;
  }
  // No margin at the sides, so the middle segments join their neighbours without a gap.
  return roundedRect(0.0f, 4.0f, w, h - 4.0f, 0.0f);
}

// The mask's corner is rounded to whole pixels: a mask 101 wide centred on 115 starts at 64.5,
// which becomes 65.
void paintCentred(Canvas& canvas, const Mask& mask, float cx, float cy, Colour colour) {
  canvas.paint(mask, static_cast<int>(std::lround(cx - mask.width / 2.0f)),
               static_cast<int>(std::lround(cy - mask.height / 2.0f)), colour);
}

std::optional<Mask> setText(FontBook& fonts, const std::string& text, int width, int height,
                            int size) {
  // The text may shrink to half of `size`, so 96 can go down to 48.
  auto fitted = fitText(fonts, text, width, height, size, size / 2);
  if (!fitted) {
    std::cerr << "make-art: \"" << text << "\" could not be set\n";
    return std::nullopt;
  }
  return std::move(fitted->mask);
}

Canvas drawSegment(FontBook& fonts, int seconds, End end, bool on) {
  Canvas canvas(kSegmentWidth, kSegmentHeight);
  const Shape body = segmentBody(end);
  if (on) {
    // The gradient spans 4 to 180, the same rows as the body.
    canvas.fill(body, verticalGradient(mix(kAccent, kWhite, 0.2f), scaled(kAccent, 0.9f), 4.0f,
                                       kSegmentHeight - 4.0f));
  } else {
    canvas.fill(body, verticalGradient(mix(kPanel, kWhite, 0.06f), scaled(kPanel, 0.92f), 4.0f,
                                       kSegmentHeight - 4.0f));
    // Hairlines between unselected neighbours keep the four apart.
    if (end != End::Right)
      canvas.fill(segment({kSegmentWidth - 1.5f, 44.0f}, {kSegmentWidth - 1.5f, 140.0f}, 1.5f),
                  withAlpha(kInk, 0.7f));
  }
  const Colour ink = on ? kInk : withAlpha(kCream, 0.78f);
  // Only the number: the menu's caption says "seconds" in the player's language.
  if (auto number = setText(fonts, std::to_string(seconds), 170, 110, 96))
    paintCentred(canvas, *number, kSegmentWidth / 2.0f, kSegmentHeight / 2.0f, ink);
  return canvas;
}

void drawTimeSegments(FontBook& fonts, SpriteFolder& sprites) {
  const std::pair<int, End> segments[] = {
      {30, End::Left}, {60, End::Middle}, {90, End::Middle}, {120, End::Right}};
  for (auto [seconds, end] : segments) {
    // 60 seconds gives `Menu/t60On` and `Menu/t60Off`.
    const std::string name = "Menu/t" + std::to_string(seconds);
    sprites.save(drawSegment(fonts, seconds, end, true), name + "On");
    sprites.save(drawSegment(fonts, seconds, end, false), name + "Off");
  }
}

Shape toggleBody() {
  // The margin of 6 leaves room for the shadow, which is moved down by 4 and blurred.
  return roundedRect(6.0f, 6.0f, kToggleSize - 6.0f, kToggleSize - 6.0f, kToggleCorner);
}

// A film camera: body, lens and the viewfinder on the side.
Shape camera() {
  const Shape body = roundedRect(40.0f, 66.0f, 130.0f, 138.0f, 16.0f);
  const Shape finder =
      grown(polygon({{136.0f, 90.0f}, {164.0f, 74.0f}, {164.0f, 130.0f}, {136.0f, 114.0f}}), 4.0f);
  const Shape lens = outline(circle({85.0f, 102.0f}, 19.0f), 5.0f);
  // The body is opened around the lens because the camera is filled in one colour: a ring on a
  // solid body would not show.
  return unite(subtract(body, circle({85.0f, 102.0f}, 24.0f)), unite(finder, lens));
}

void drawFilmingToggle(SpriteFolder& sprites) {
  const Shape body = toggleBody();
  Canvas on(kToggleSize, kToggleSize);
  on.fillSoft(moved(body, 0.0f, 4.0f), withAlpha(kBlack, 0.35f), 4.0f);
  on.fill(body, verticalGradient(mix(kAccent, kWhite, 0.2f), scaled(kAccent, 0.9f), 6.0f, 194.0f));
  on.fill(camera(), kInk);
  on.fill(circle({152.0f, 48.0f}, 13.0f), kPassed);  // the recording light
  sprites.save(on, "Menu/videoOn");

  Canvas off(kToggleSize, kToggleSize);
  off.fill(body, kPanel);
  off.fill(outline(grown(body, -2.0f), 2.0f), withAlpha(kCream, 0.25f));
  const Shape slash = segment({46.0f, 156.0f}, {156.0f, 46.0f}, 7.0f);
  // The camera is cut back 7 pixels further than the slash on both sides, so a clear strip
  // separates the two.
  off.fill(subtract(camera(), grown(slash, 7.0f)), withAlpha(kCream, 0.55f));
  off.fill(slash, withAlpha(kCream, 0.8f));
  sprites.save(off, "Menu/videoOff");
}

void drawLanguageBadge(FontBook& fonts, SpriteFolder& sprites, const std::string& code,
                       const std::string& language, const std::string& name) {
  const Shape body = toggleBody();
  Canvas canvas(kToggleSize, kToggleSize);
  canvas.fillSoft(moved(body, 0.0f, 4.0f), withAlpha(kBlack, 0.35f), 4.0f);
  canvas.fill(body, verticalGradient(mix(kPanel, kWhite, 0.12f), kPanel, 6.0f, 194.0f));
  canvas.fill(outline(grown(body, -3.0f), 3.0f), kAccent);
  // The short code fills the upper part and the language's name sits below it; either can be
  // missing without stopping the other.
  if (auto big = setText(fonts, code, 150, 96, 92))
    paintCentred(canvas, *big, kToggleSize / 2.0f, 86.0f, kAccent);
  if (auto small = setText(fonts, language, 160, 44, 34))
    paintCentred(canvas, *small, kToggleSize / 2.0f, 150.0f, kCream);
  sprites.save(canvas, "Menu/idioma_" + name);
}

void drawCoin(SpriteFolder& sprites) {
  constexpr int kSize = 96;
  constexpr Point kCentre{48.0f, 48.0f};
  const Colour gold{1.0f, 0.78f, 0.2f};
  Canvas canvas(kSize, kSize);
  // A dark disc of radius 45 under one of 38 leaves a rim 7 wide.
  canvas.fill(circle(kCentre, 45.0f), scaled(gold, 0.7f));
  canvas.fill(circle(kCentre, 38.0f),
              verticalGradient(mix(gold, kWhite, 0.35f), gold, 10.0f, 86.0f));
  std::vector<Point> corners;
  for (int i = 0; i < 10; ++i) {
    const float angle = static_cast<float>(i) * 0.2f * 3.14159265f;
    const float r = i % 2 == 0 ? 22.0f : 9.5f;
    // Starts at the top and goes clockwise in steps of 36 degrees. The extra 2 moves the star to
    // rows 28 to 68, whose middle is the coin's centre at 48.
    corners.push_back({kCentre.x + r * std::sin(angle), kCentre.y + 2.0f - r * std::cos(angle)});
  }
  canvas.fill(grown(polygon(corners), 1.5f), scaled(gold, 0.72f));
  sprites.save(canvas, "Menu/coin");
}

}  // namespace

void drawMenuArt(FontBook& fonts, SpriteFolder& sprites) {
  drawTimeSegments(fonts, sprites);
  drawFilmingToggle(sprites);
  drawLanguageBadge(fonts, sprites, "EN", "English", "en");
  drawLanguageBadge(fonts, sprites, "ES", "Español", "es");
  drawCoin(sprites);
}

}  // namespace make_art
