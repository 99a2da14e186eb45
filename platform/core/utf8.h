#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// Appends the UTF-8 bytes of a code point (one below U+110000 and not a surrogate).
inline void append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  int extra = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
  static constexpr unsigned char kLead[4] = {0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLead[extra] | (cp >> (6 * extra)));
  for (int k = extra - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((cp >> (6 * k)) & 0x3F));
}

// Characters (lead bytes) in a text.
inline size_t count(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += !continuation(c);
  return n;
}

// The first `characters` characters of a text, cut before a lead byte.
inline std::string_view prefix(std::string_view s, size_t characters) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (continuation(static_cast<unsigned char>(s[i]))) continue;
    if (seen++ == characters) return s.substr(0, i);
  }
  return s;
}

inline bool valid(std::string_view s) {
  for (size_t i = 0; i < s.size();)
    if (decode(s, i) < 0) return false;
  return true;
}

}  // namespace engine::utf8
