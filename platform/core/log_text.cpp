/*
 * Cuts the text to a byte limit first and escapes it afterwards, so the limit counts input bytes
 * and the result can be longer.
 */
#include "platform/core/log_text.h"

#include <cstdio>

namespace engine {

std::string logText(std::string_view text, size_t maxBytes) {
  size_t keep = text.size();
  if (keep > maxBytes) {
    // Bytes 61 C3 A9 with maxBytes 2: index 2 is a continuation byte, so keep drops to 1 and the
    // note reports 2 more bytes.
    keep = maxBytes;
    // Back off to the start of a UTF-8 character.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  }
  std::string out;
  out.reserve(keep + 16);
  for (char c : text.substr(0, keep)) {
    auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      // Doubled, so a backslash and an n in the input stay distinct from an escaped line feed.
      out += "\\\\";
    } else if (u < 0x20 || u == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", u);
      out += escape;
    } else {
      out += c;
    }
  }
  if (keep < text.size()) out += "... (" + std::to_string(text.size() - keep) + " more bytes)";
  return out;
}

}  // namespace engine
