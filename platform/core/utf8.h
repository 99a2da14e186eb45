#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Small UTF-8 helpers shared by text input, text drawing and the word-list readers.
namespace engine::utf8 {

inline bool continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Bytes in the sequence this lead byte starts; 0 for a byte that cannot start one.
inline size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

// The code point of the well-formed sequence at `i` (overlong forms, surrogates and values past
// U+10FFFF are not); advances `i` past it. -1, and `i` one byte on, when there is none.
inline int32_t decode(std::string_view s, size_t& i) {
  auto lead = static_cast<unsigned char>(s[i]);
  size_t len = sequenceLength(lead);
  if (len == 0 || i + len > s.size()) return ++i, -1;
  uint32_t cp = len == 1 ? lead : lead & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if (!continuation(c)) return ++i, -1;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return ++i, -1;
  i += len;
  return static_cast<int32_t>(cp);
}

inline bool valid(std::string_view s) {
  for (size_t i = 0; i < s.size();)
    if (decode(s, i) < 0) return false;
  return true;
}

}  // namespace engine::utf8
