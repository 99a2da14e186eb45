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

Shape backArrow() {
  return unite(segment({74.0f, 48.0f}, {24.0f, 48.0f}, kStroke),
               polyline({{44.0f, 27.0f}, {23.0f, 48.0f}, {44.0f, 69.0f}}, kStroke));
}

// A counter-clockwise circle with the arrow head at the top, pointing left.
Shape replayArrow() {
  constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
  constexpr Point kCentre{48.0f, 51.0f};
  constexpr float kRadius = 26.0f;
  const float headAngle = -80.0f * kDegree;
  const Point tip{kCentre.x + kRadius * std::cos(headAngle),
                  kCentre.y + kRadius * std::sin(headAngle)};
  // Along the arc towards smaller angles, and outwards from the centre.
  const Point ahead{std::sin(headAngle), -std::cos(headAngle)};
  const Point out{std::cos(headAngle), std::sin(headAngle)};
  constexpr float kHeadLength = 17.0f;
  constexpr float kHeadHalfWidth = 13.0f;
  const Shape head =
      grown(polygon({{tip.x + ahead.x * kHeadLength, tip.y + ahead.y * kHeadLength},
                     {tip.x + out.x * kHeadHalfWidth, tip.y + out.y * kHeadHalfWidth},
                     {tip.x - out.x * kHeadHalfWidth, tip.y - out.y * kHeadHalfWidth}}),
            2.0f);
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
  const Shape slats = unite(segment({43.0f, 48.0f}, {43.5f, 70.0f}, 3.5f),
                            segment({53.0f, 48.0f}, {52.5f, 70.0f}, 3.5f));
  return unite(unite(lid, handle), unite(body, slats));
}

Shape playTriangle() {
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
    float radius = i % 2 == 0 ? 40.0f : 17.0f;
    float angle = (-90.0f + 36.0f * static_cast<float>(i)) * kDegree;
    corners.push_back({48.0f + radius * std::cos(angle), 51.0f + radius * std::sin(angle)});
  }
  return grown(polygon(corners), 3.0f);
}

}  // namespace

void drawIcons(SpriteFolder& sprites) {
  const std::pair<const char*, Shape> icons[] = {
      {"UI/icon_back", backArrow()},    {"UI/icon_replay", replayArrow()},
      {"UI/icon_close", cross()},       {"UI/icon_check", check()},
      {"UI/icon_plus", plus()},         {"UI/icon_trash", bin()},
      {"UI/icon_play", playTriangle()}, {"UI/icon_pause", pauseBars()},
      {"UI/icon_share", shareMark()},   {"UI/icon_save", saveMark()},
      {"UI/star_full", star()},         {"UI/star_empty", outline(star(), 3.5f)}};
  for (const auto& [name, shape] : icons) {
    Canvas canvas(kSize, kSize);
    canvas.fill(shape, kWhite);
    sprites.save(canvas, name);
  }
}

}  // namespace make_art
