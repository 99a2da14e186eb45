#pragma once

#include <string_view>

namespace engine {

// A system language: its ISO 639 code, the English name the game uses for it ("Spanish") and the
// name the language gives itself ("español").
struct LanguageName {
  std::string_view code;
  std::string_view english;
  std::string_view own;
};

// Both give nullptr for a language outside the table; both ignore ASCII case.
const LanguageName* findLanguageByCode(std::string_view code);
const LanguageName* findLanguageByEnglishName(std::string_view name);

}  // namespace engine
