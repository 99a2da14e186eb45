/*
 * Builds each button icon as a distance shape in a 96 by 96 square and paints it white on its own
 * canvas. Small functions compose a shape from strokes, circles and polygons with unite, subtract
 * and grown; nothing is drawn until drawIcons fills the canvas and saves it. Coordinates are
 * pixels with y growing downwards, so positive angles run clockwise on screen.
 */
#include "icons.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "palette.h"

namespace make_art {
namespace {

constexpr int kSize = 96;
constexpr float kStroke = 6.5f;  // half the line width

// The shaft ends at x = 24, just short of the head's corner at 23, so it does not poke out in
// front.
Shape backArrow() {
  return unite(segment({74.0f, 48.0f}, {24.0f, 48.0f}, kStroke),
               polyline({{44.0f, 27.0f}, {23.0f, 48.0f}, {44.0f, 69.0f}}, kStroke));
}

// A counter-clockwise circle with the arrow head at the top, pointing left.
Shape replayArrow() {
  constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
  constexpr Point kCentre{48.0f, 51.0f};
  constexpr float kRadius = 26.0f;
  // This is 10 degrees clockwise of the top, since angles count from the right with y downwards.
  // It puts `tip` near (52.5, 25.4).
  const float headAngle = -80.0f * kDegree;
  const Point tip{kCentre.x + kRadius * std::cos(headAngle),
                  kCentre.y + kRadius * std::sin(headAngle)};
  // Along the arc towards smaller angles, and outwards from the centre.
  const Point ahead{std::sin(headAngle), -std::cos(headAngle)};
  const Point out{std::cos(headAngle), std::sin(headAngle)};
  constexpr float kHeadLength = 17.0f;
  constexpr float kHeadHalfWidth = 13.0f;
  // `tip` is the middle of the head's base: the point lies 17 further along the circle's tangent,
  // and the other two corners 13 to either side.
  const Shape head =
      grown(polygon({{tip.x + ahead.x * kHeadLength, tip.y + ahead.y * kHeadLength},
                     {tip.x + out.x * kHeadHalfWidth, tip.y + out.y * kHeadHalfWidth},
                     {tip.x - out.x * kHeadHalfWidth, tip.y - out.y * kHeadHalfWidth}}),
            2.0f);
  // The stroke starts 8 degrees behind the head's base and runs clockwise from -72 to 200 degrees,
  // which leaves a gap of 88 degrees for the head to point into.
  return unite(arc(kCentre, kRadius, kStroke, headAngle + 8.0f * kDegree, 200.0f * kDegree), head);
}

Shape cross() {
  return unite(segment({28.0f, 28.0f}, {68.0f, 68.0f}, kStroke),
               segment({68.0f, 28.0f}, {28.0f, 68.0f}, kStroke));
}

Shape check() {
  return polyline({{22.0f, 50.0f}, {40.0f, 68.0f}, {75.0f, 30.0f}}, kStroke);
}

Shape plus() {
  return unite(segment({48.0f, 22.0f}, {48.0f, 74.0f}, kStroke),
               segment({22.0f, 48.0f}, {74.0f, 48.0f}, kStroke));
}

Shape bin() {
  const Shape lid = segment({20.0f, 28.0f}, {76.0f, 28.0f}, 5.0f);
  const Shape handle =
      polyline({{38.0f, 26.0f}, {38.0f, 15.0f}, {58.0f, 15.0f}, {58.0f, 26.0f}}, 4.0f);
  const Shape body = outline(
      grown(polygon({{31.0f, 40.0f}, {65.0f, 40.0f}, {62.0f, 78.0f}, {34.0f, 78.0f}}), 2.0f), 4.5f);
  // The slats lean inwards by half a pixel, following the sides of the bin, which narrow towards
  // the bottom.
  const Shape slats = unite(segment({43.0f, 48.0f}, {43.5f, 70.0f}, 3.5f),
                            segment({53.0f, 48.0f}, {52.5f, 70.0f}, 3.5f));
  return unite(unite(lid, handle), unite(body, slats));
}

Shape playTriangle() {
  // The corners average x = 47.3, close to the middle at 48. Centring the outline's box instead
  // would move the triangle's weight to the left.
  return grown(polygon({{35.0f, 25.0f}, {35.0f, 71.0f}, {72.0f, 48.0f}}), 4.0f);
}

Shape pauseBars() {
  return unite(roundedRect(30.0f, 26.0f, 42.0f, 70.0f, 3.0f),
               roundedRect(54.0f, 26.0f, 66.0f, 70.0f, 3.0f));
}

// Three dots joined by two lines, the usual "share" mark.
Shape shareMark() {
  const Point a{66.0f, 26.0f}, b{30.0f, 48.0f}, c{66.0f, 70.0f};
  const Shape lines = unite(segment(a, b, 3.5f), segment(b, c, 3.5f));
  return unite(lines, unite(circle(a, 10.0f), unite(circle(b, 10.0f), circle(c, 10.0f))));
}

// An arrow down into a tray: keep it.
Shape saveMark() {
  const Shape arrow = unite(segment({48.0f, 18.0f}, {48.0f, 56.0f}, kStroke),
                            polyline({{32.0f, 42.0f}, {48.0f, 58.0f}, {64.0f, 42.0f}}, kStroke));
  return unite(arrow,
               polyline({{22.0f, 58.0f}, {22.0f, 76.0f}, {74.0f, 76.0f}, {74.0f, 58.0f}}, kStroke));
}

// A five-pointed star, points rounded.
Shape star() {
  constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
  std::vector<Point> corners;
  for (int i = 0; i < 10; ++i) {
    // Even corners are the points, odd ones the notches, 36 degrees apart from the top. The centre
    // sits at y = 51 because the star reaches 40 up but only about 32 down, from 11 to 83 in all.
    float radius = i % 2 == 0 ? 40.0f : 17.0f;
    float angle = (-90.0f + 36.0f * static_cast<float>(i)) * kDegree;
    corners.push_back({48.0f + radius * std::cos(angle), 51.0f + radius * std::sin(angle)});
  }
  return grown(polygon(corners), 3.0f);
}

constexpr Point kMiddle{48.0f, 48.0f};

// A point at `radius` from the centre, `turns` of a full turn clockwise from the top.
Point around(float radius, float turns) {
  const float angle = turns * 2.0f * std::numbers::pi_v<float>;
  return {kMiddle.x + radius * std::sin(angle), kMiddle.y - radius * std::cos(angle)};
}

Shape gear() {
  constexpr int kTeeth = 8;
  Shape wheel = circle(kMiddle, 25.0f);
  for (int i = 0; i < kTeeth; ++i) {
    const float t = static_cast<float>(i) / kTeeth;
    constexpr float kHalf = 0.03f;
    // The root lies at radius 22, inside the wheel's 25, so no gap opens. The factor 1.8 offsets
    // the smaller radius: a tooth is about 14.6 wide at the root and 13.9 at the tip, before
    // growing.
    wheel = unite(wheel, grown(polygon({around(22.0f, t - kHalf * 1.8f), around(37.0f, t - kHalf),
                                        around(37.0f, t + kHalf), around(22.0f, t + kHalf * 1.8f)}),
                               2.0f));
  }
  return subtract(wheel, circle(kMiddle, 11.0f));
}

// Four tiles: more apps.
Shape tiles() {
  Shape all = roundedRect(18.0f, 18.0f, 44.0f, 44.0f, 7.0f);
  all = unite(all, roundedRect(52.0f, 18.0f, 78.0f, 44.0f, 7.0f));
  all = unite(all, roundedRect(18.0f, 52.0f, 44.0f, 78.0f, 7.0f));
  return unite(all, roundedRect(52.0f, 52.0f, 78.0f, 78.0f, 7.0f));
}

// A page with a folded corner and lines of text: the privacy policy.
Shape document() {
  const Shape page = outline(
      grown(
          polygon({{28.0f, 16.0f}, {56.0f, 16.0f}, {70.0f, 30.0f}, {70.0f, 80.0f}, {28.0f, 80.0f}}),
          1.0f),
      4.0f);
  // The crease joins the two ends of the page's slanted corner edge, set one pixel inside.
  const Shape fold = polyline({{55.0f, 17.0f}, {55.0f, 31.0f}, {69.0f, 31.0f}}, 3.5f);
  Shape lines = segment({38.0f, 46.0f}, {60.0f, 46.0f}, 3.0f);
  lines = unite(lines, segment({38.0f, 57.0f}, {60.0f, 57.0f}, 3.0f));
  lines = unite(lines, segment({38.0f, 68.0f}, {52.0f, 68.0f}, 3.0f));
  return unite(unite(page, fold), lines);
}

// Three sliders: ad settings.
Shape sliders() {
  Shape all;
  const float knobs[] = {62.0f, 36.0f, 56.0f};
  for (int i = 0; i < 3; ++i) {
    const float y = 26.0f + 22.0f * static_cast<float>(i);
    Shape row = unite(segment({18.0f, y}, {78.0f, y}, 3.5f), circle({knobs[i], y}, 9.5f));
    // `all` starts empty, so the first row is taken as it is and only later rows are united with
    // it.
    all = all ? unite(all, row) : row;
  }
  return all;
}

Shape speaker() {
  return grown(polygon({{18.0f, 38.0f},
                        {32.0f, 38.0f},
                        {50.0f, 22.0f},
                        {50.0f, 74.0f},
                        {32.0f, 58.0f},
                        {18.0f, 58.0f}}),
               3.0f);
}

Shape soundOn() {
  constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
  // Both waves share a centre on the speaker's right edge and open 45 degrees up and down from it.
  const Shape waves = unite(arc({50.0f, 48.0f}, 14.0f, 4.0f, -45.0f * kDegree, 45.0f * kDegree),
                            arc({50.0f, 48.0f}, 28.0f, 4.0f, -45.0f * kDegree, 45.0f * kDegree));
  return unite(speaker(), waves);
}

// Uses the same speaker as soundOn, so the symbol does not jump when one icon replaces the other.
Shape soundOff() {
  const Shape x = unite(segment({62.0f, 38.0f}, {80.0f, 58.0f}, 4.5f),
                        segment({80.0f, 38.0f}, {62.0f, 58.0f}, 4.5f));
  return unite(speaker(), x);
}

}  // namespace

void drawIcons(SpriteFolder& sprites) {
  // star_empty is the outline of the same star as star_full, so the two line up.
  const std::pair<const char*, Shape> icons[] = {
      {"UI/icon_back", backArrow()},    {"UI/icon_replay", replayArrow()},
      {"UI/icon_close", cross()},       {"UI/icon_check", check()},
      {"UI/icon_plus", plus()},         {"UI/icon_trash", bin()},
      {"UI/icon_play", playTriangle()}, {"UI/icon_pause", pauseBars()},
      {"UI/icon_share", shareMark()},   {"UI/icon_save", saveMark()},
      {"UI/star_full", star()},         {"UI/star_empty", outline(star(), 3.5f)},
      {"UI/icon_settings", gear()},     {"UI/icon_apps", tiles()},
      {"UI/icon_policy", document()},   {"UI/icon_ad_settings", sliders()},
      {"UI/icon_sound_on", soundOn()},  {"UI/icon_sound_off", soundOff()}};
  for (const auto& [name, shape] : icons) {
    // A new canvas for each icon, since fills add to what is already there.
    Canvas canvas(kSize, kSize);
    canvas.fill(shape, kWhite);
    sprites.save(canvas, name);
  }
}

}  // namespace make_art
