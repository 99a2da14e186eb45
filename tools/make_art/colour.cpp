/*
 * Parses hex colours and blends, scales and greys them as plain values, with no shared state.
 */
#include "colour.h"

#include <algorithm>
#include <charconv>

namespace make_art {

std::optional<Colour> parseHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // from_chars stops at the first character that is not a hex digit, so `12G456` is refused for
  // not reaching the end.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // `FF8000` gives 1, 128 / 255 = 0.502 and 0.
  return Colour{static_cast<float>((value >> 16) & 0xFF) / 255.0f,
                static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                static_cast<float>(value & 0xFF) / 255.0f, 1.0f};
}

Colour mix(Colour from, Colour to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Colour scaled(Colour colour, float factor) {
  return {std::clamp(colour.r * factor, 0.0f, 1.0f), std::clamp(colour.g * factor, 0.0f, 1.0f),
          std::clamp(colour.b * factor, 0.0f, 1.0f), colour.a};
}

Colour withAlpha(Colour colour, float alpha) {
  colour.a = alpha;
  return colour;
}

Colour desaturated(Colour colour, float amount) {
  // The weights add up to 1, so a colour that is already grey stays as it is.
  const float grey = 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
  return mix(colour, {grey, grey, grey, colour.a}, amount);
}

}  // namespace make_art
