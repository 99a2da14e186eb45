/*
 * Paints each category as four tiles, off and on in two languages, and hands them to the sprite
 * folder. drawCategoryTiles sets a name once with nameOf and passes the mask to drawTile twice.
 * drawTile paints from back to front on a fresh canvas: glow, body, pattern, rim, name with its
 * shadow, badge. The category's id picks the pattern, so it is the same in both languages and
 * states.
 */
#include "category_tiles.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "palette.h"

namespace make_art {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 220;
// The tile sits inset in the picture so the glow of the selected state has room around it.
constexpr float kInset = 10.0f;
constexpr float kCorner = 34.0f;
constexpr float kRim = 8.0f;
// Works out as (276, 44), the centre of the tile's rounded top right corner.
constexpr Point kBadgeCentre{kWidth - kInset - kCorner, kInset + kCorner};
constexpr float kBadgeRadius = 23.0f;

constexpr int kTextWidth = 264;
constexpr int kTextHeight = 130;
constexpr float kTextCentreY = 118.0f;
constexpr int kLargestText = 52;
constexpr int kSmallestText = 34;

// fmod keeps the sign of `value`, so a negative result is lifted by one period: -5 with period 36
// gives 31.
float wrapped(float value, float period) {
  const float r = std::fmod(value, period);
  return r < 0.0f ? r + period : r;
}

// A light decoration per tile, so neighbouring tiles differ in more than colour.
Shape patternFor(int id) {
  // Ids from the table are not negative, so the default case takes the remainder 3.
  switch (id % 4) {
    case 0:  // polka dots
      return [](float x, float y) {
        const float row = std::floor(y / 36.0f);
        // Odd rows move by half a cell, which staggers the dots.
        const float shift = std::fmod(row, 2.0f) == 0.0f ? 0.0f : 18.0f;
        return std::hypot(wrapped(x + shift, 36.0f) - 18.0f, wrapped(y, 36.0f) - 18.0f) - 6.0f;
      };
    case 1:  // diagonal stripes
      return [](float x, float y) {
        // The factor 0.7071 turns x + y into a true distance across the diagonal, giving stripes
        // 14 wide every 40 pixels.
        return std::abs(wrapped((x + y) * 0.7071f, 40.0f) - 20.0f) - 7.0f;
      };
    case 2:  // rings spreading from the lower left corner
      return [](float x, float y) {
        return std::abs(wrapped(std::hypot(x - kInset, y - (kHeight - kInset)), 44.0f) - 22.0f) -
               7.0f;
      };
    default:  // a few big bubbles
      return unite(unite(circle({46.0f, 196.0f}, 48.0f), circle({300.0f, 206.0f}, 40.0f)),
                   circle({118.0f, 22.0f}, 22.0f));
  }
}

void drawBadge(Canvas& canvas) {
  const Shape disc = circle(kBadgeCentre, kBadgeRadius);
  canvas.fillSoft(moved(disc, 0.0f, 2.0f), withAlpha(kInk, 0.45f), 2.0f);
  canvas.fill(disc, kAccent);
  canvas.fill(outline(grown(disc, -1.5f), 1.5f), withAlpha(kWhite, 0.9f));
  const Point c = kBadgeCentre;
  canvas.fill(
      polyline({{c.x - 10.5f, c.y + 0.5f}, {c.x - 3.5f, c.y + 7.5f}, {c.x + 10.5f, c.y - 7.5f}},
               3.6f),
      kInk);
}

// The name set once per language, for both states; nothing when it cannot be set at all.
std::optional<Mask> nameOf(const Category& category, const std::string& name, FontBook& fonts) {
  auto text = fitText(fonts, name, kTextWidth, kTextHeight, kLargestText, kSmallestText);
  if (!text) {
    std::cerr << "make-art: category " << category.id << " is drawn without its name\n";
    return std::nullopt;
  }
  // A name that is too long is still drawn; only a missing mask leaves the tile without one.
  if (!text->fits) {
    std::cerr << "make-art: category " << category.id << ": \"" << name
              << "\" is too long for the tile even at " << text->size << " px\n";
  }
  return std::move(text->mask);
}

Canvas drawTile(const Category& category, const std::optional<Mask>& name, bool on) {
  Canvas canvas(kWidth, kHeight);
  const Shape body = roundedRect(kInset, kInset, kWidth - kInset, kHeight - kInset, kCorner);
  const Colour base =
      on ? category.colour : mix(scaled(desaturated(category.colour, 0.55f), 0.6f), kPanel, 0.35f);
  if (on) canvas.fillSoft(grown(body, 2.0f), withAlpha(kGlow, 0.9f), 3.5f);
  canvas.fill(body, verticalGradient(mix(base, kWhite, on ? 0.18f : 0.06f),
                                     scaled(base, on ? 0.88f : 0.92f), kInset, kHeight - kInset));
  // Cutting the pattern with the body keeps it off the transparent margin.
  canvas.fill(intersect(body, patternFor(category.id)), withAlpha(kWhite, on ? 0.13f : 0.05f));
  if (on) {
    canvas.fill(outline(grown(body, -kRim / 2.0f), kRim / 2.0f), kGlow);
  } else {
    canvas.fill(outline(grown(body, -1.0f), 1.0f), withAlpha(scaled(base, 0.7f), 0.8f));
  }
  if (name) {
    const int left = (kWidth - name->width) / 2;
    const int top = static_cast<int>(std::lround(kTextCentreY - name->height / 2.0f));
    if (on) {
      constexpr int kShadowBlur = 2;
      // The blurred mask is 3 * 2 = 6 pixels larger on each side, so it starts 6 further left and
      // up to stay under the letters; the extra 3 lets the shadow fall below them.
      canvas.paint(blurred(*name, kShadowBlur), left - 3 * kShadowBlur, top - 3 * kShadowBlur + 3,
                   withAlpha(scaled(base, 0.35f), 0.7f));
    }
    canvas.paint(*name, left, top, on ? kWhite : withAlpha(kCream, 0.62f));
  }
  if (on) drawBadge(canvas);
  return canvas;
}

}  // namespace

void drawCategoryTiles(const std::vector<Category>& categories, FontBook& fonts,
                       SpriteFolder& sprites) {
  for (const Category& category : categories) {
    // The pairs hold pointers, so the names are not copied.
    for (const auto& [folder, name] :
         {std::pair{"Ing", &category.englishName}, std::pair{"Esp", &category.spanishName}}) {
      const std::string sprite =
          std::string("Categorias/Categorias/") + folder + "/" + std::to_string(category.id);
      const std::optional<Mask> text = nameOf(category, *name, fonts);
      sprites.save(drawTile(category, text, false), sprite);
      sprites.save(drawTile(category, text, true), sprite + "_on");
    }
  }
}

}  // namespace make_art
