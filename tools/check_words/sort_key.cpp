#include "tools/check_words/sort_key.h"

#include <cctype>

#include "platform/core/utf8.h"

namespace frente_tools {

namespace {

// The base letter of the accented Latin letters that country names use; 0 for any other.
char baseLetter(int32_t cp) {
  struct Fold {
    int32_t first, last;
    char base;
  };
  static constexpr Fold kFolds[] = {
      {0xC0, 0xC5, 'a'}, {0xE0, 0xE5, 'a'}, {0xC7, 0xC7, 'c'}, {0xE7, 0xE7, 'c'},
      {0xC8, 0xCB, 'e'}, {0xE8, 0xEB, 'e'}, {0xCC, 0xCF, 'i'}, {0xEC, 0xEF, 'i'},
      {0xD1, 0xD1, 'n'}, {0xF1, 0xF1, 'n'}, {0xD2, 0xD6, 'o'}, {0xF2, 0xF6, 'o'},
      {0xD9, 0xDC, 'u'}, {0xF9, 0xFC, 'u'}, {0xDD, 0xDD, 'y'}, {0xFD, 0xFD, 'y'},
  };
  for (const auto& fold : kFolds)
    if (cp >= fold.first && cp <= fold.last) return fold.base;
  return 0;
}

}  // namespace

std::string sortKey(std::string_view name, Collation collation) {
  std::string key;
  for (size_t i = 0; i < name.size();) {
    int32_t cp = engine::utf8::decode(name, i);
    if (cp >= 0 && cp < 0x80) {
      if (std::isalnum(cp)) key += static_cast<char>(std::tolower(cp));
      // A word break sorts before every letter.
      if ((cp == ' ' || cp == '-') && !key.empty() && key.back() != ' ') key += ' ';
      continue;
    }
    if (collation == Collation::Spanish && (cp == 0xD1 || cp == 0xF1)) {
      key += "n{";  // '{' follows 'z': every "ñ" after every "n"
      continue;
    }
    char base = baseLetter(cp);
    // Any other letter keeps its place after the Latin alphabet, so it is at least stable.
    key += base ? std::string(1, base) : "|" + std::to_string(cp);
  }
  return key;
}

}  // namespace frente_tools
