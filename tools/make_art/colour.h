#pragma once

#include <optional>
#include <string_view>

namespace make_art {

// A straight (not premultiplied) RGBA colour, every channel in 0..1.
struct Colour {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
};

// Reads "#RRGGBB" or "RRGGBB"; anything else gives nothing.
std::optional<Colour> parseHex(std::string_view text);

// Linear blend from `from` (t = 0) to `to` (t = 1), alpha included.
Colour mix(Colour from, Colour to, float t);

// The colour channels multiplied by `factor`; alpha stays.
Colour scaled(Colour colour, float factor);

Colour withAlpha(Colour colour, float alpha);

// Moves the colour towards its own grey by `amount` (0 = unchanged, 1 = grey).
Colour desaturated(Colour colour, float amount);

}  // namespace make_art
