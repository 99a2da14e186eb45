/*
 * Reduces a POSIX-style locale name to the language and country fields of SystemLocale.
 * effectiveLocale picks which of three environment values counts, and parseLocale splits such a
 * name and looks its language up in the language table. "ca_ES@valencia" loses its modifier, then
 * gives Catalan and ES.
 */
#include "platform/device/locale_parsing.h"

#include <algorithm>
#include <cctype>

#include "platform/device/language_names.h"

namespace engine {

SystemLocale parseLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  locale = locale.substr(0, locale.find_first_of(".@"));
  SystemLocale parsed;
  // The field defaults already describe US English, so nothing needs setting.
  if (locale.empty() || locale == "C" || locale == "POSIX") return parsed;

  // Without a separator this is npos, and the substr below then takes the whole name as the code.
  size_t separator = locale.find_first_of("_-");
  std::string code(locale.substr(0, separator));
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (const LanguageName* language = findLanguageByCode(code)) {
    parsed.language = language->english;
    parsed.displayLanguage = language->own;
  } else {
    parsed.language = "Unknown";
    parsed.displayLanguage = code;
  }

  std::string_view territory =
      separator == std::string_view::npos ? std::string_view() : locale.substr(separator + 1);
  parsed.localeLanguage = code;
  parsed.localeCountry.clear();
  // "419" passes here but not the letters-only test below, so localeCountry becomes "419" while
  // country stays "00". "Hans-CN" is too long for either.
  if (territory.size() <= 3 && std::all_of(territory.begin(), territory.end(),
                                           [](unsigned char c) { return std::isalnum(c) != 0; })) {
    for (unsigned char c : territory) parsed.localeCountry += static_cast<char>(std::toupper(c));
  }
  if (territory.size() == 2 && std::all_of(territory.begin(), territory.end(),
                                           [](unsigned char c) { return std::isalpha(c) != 0; })) {
    parsed.country.clear();
    for (unsigned char c : territory) parsed.country += static_cast<char>(std::toupper(c));
  }
  return parsed;
}

std::string_view effectiveLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace engine
