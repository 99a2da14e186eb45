/*
 * Changes case one code point at a time: decode, map, encode again. The C library's tables are
 * reached through a locale object, so the process locale is neither read nor changed; without that
 * object only ASCII letters change.
 */
#include "platform/core/unicode_case.h"

#include <locale.h>
#include <wctype.h>

#include "platform/core/utf8.h"

namespace engine {
namespace {

// The C library's Unicode character classes, whatever locale the process runs in.
locale_t unicodeLocale() {
  // Created once and kept for the process; null when the system lacks this locale, which selects
  // the ASCII functions.
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

template <class Change>
std::string mapped(std::string_view text, Change change) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    int32_t cp = utf8::decode(text, i);
    if (cp < 0) {
      // decode moved i on by one byte, so just that byte is copied and decoding restarts at the
      // next.
      out.append(text.substr(start, i - start));
      continue;
    }
    wint_t to = change(static_cast<wint_t>(cp));
    // Only well-formed results; anything else keeps the character.
    bool valid = to < 0x110000 && (to < 0xD800 || to > 0xDFFF);
    utf8::append(out, valid ? static_cast<uint32_t>(to) : static_cast<uint32_t>(cp));
  }
  return out;
}

wint_t asciiLower(wint_t c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

wint_t asciiUpper(wint_t c) {
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

}  // namespace

std::string lowerCase(std::string_view text) {
  locale_t locale = unicodeLocale();
  return mapped(text,
                [locale](wint_t c) { return locale ? towlower_l(c, locale) : asciiLower(c); });
}

std::string upperCase(std::string_view text) {
  locale_t locale = unicodeLocale();
  return mapped(text,
                [locale](wint_t c) { return locale ? towupper_l(c, locale) : asciiUpper(c); });
}

}  // namespace engine
