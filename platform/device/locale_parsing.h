#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a POSIX locale name ("es_ES.UTF-8", "ca_ES@valencia", "C") says about the device.
struct SystemLocale {
  std::string language = "English";         // English name; "Unknown" outside the language table
  std::string displayLanguage = "English";  // the language's own name; the code when unknown
  std::string country = "00";               // two upper-case letters; "00" when none is given
  // The default locale as Java's Locale.getDefault() reports it: the language code in lower
  // case ("es") and the region as written, upper-cased ("ES", "419"; "" when none is given).
  // A locale that names no language (C, POSIX, unset) counts as en_US, as Java takes it.
  std::string localeLanguage = "en";
  std::string localeCountry = "US";
};

SystemLocale parseLocale(std::string_view locale);

// The locale that names the messages language: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty (each may be null); "" when none is.
std::string_view effectiveLocale(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace engine
