/*
 * Checks how a locale string is split into a language name, the language's own name, a country,
 * and a code and region pair, and which of three environment values supplies that string. The
 * tests are tables whose rows go through parseLocale or effectiveLocale, with the input streamed
 * into the failure message so that a failing row can be told from the rest. No state passes from
 * one row to the next.
 */
#include "platform/device/locale_parsing.h"

#include <gtest/gtest.h>

#include <tuple>

namespace engine {
namespace {

// The country falls back to "00" without a two-letter region: "nl" has none and "es_419" has a
// numeric one. Letter case is normalised, so "ES_es" still gives Spanish and "ES". The code gl
// gives "Unknown" and stands in as its own display name, but its country is kept.
TEST(LocaleParsingTest, GivesLanguageOwnNameAndCountry) {
  struct Case {
    const char* locale;
    const char* language;
    const char* displayLanguage;
    const char* country;
  };
  const Case cases[] = {
      {"es_ES.UTF-8", "Spanish", "español", "ES"},
      {"en_US.UTF-8", "English", "English", "US"},
      {"fr_FR", "French", "français", "FR"},
      {"de_DE@euro", "German", "Deutsch", "DE"},
      {"ca_ES.UTF-8@valencia", "Catalan", "català", "ES"},
      {"pt_BR.utf8", "Portuguese", "português", "BR"},
      {"it_IT", "Italian", "italiano", "IT"},
      {"nl", "Dutch", "Nederlands", "00"},
      {"es_419.UTF-8", "Spanish", "español", "00"},
      {"ES_es", "Spanish", "español", "ES"},
      {"nb_NO.UTF-8", "Norwegian", "norsk bokmål", "NO"},
      {"iw_IL", "Hebrew", "עברית", "IL"},
      {"gl_ES.UTF-8", "Unknown", "gl", "ES"},
      {"C", "English", "English", "00"},
      {"C.UTF-8", "English", "English", "00"},
      {"POSIX", "English", "English", "00"},
      {"", "English", "English", "00"},
  };
  for (const Case& c : cases) {
    SystemLocale parsed = parseLocale(c.locale);
    EXPECT_EQ(parsed.language, c.language) << c.locale;
    EXPECT_EQ(parsed.displayLanguage, c.displayLanguage) << c.locale;
    EXPECT_EQ(parsed.country, c.country) << c.locale;
  }
}

// As Java's Locale.getDefault() on the same environment.
TEST(LocaleParsingTest, GivesTheDefaultLocaleLanguageCodeAndRegion) {
  // The region here keeps "419" and is empty, not "00", when there is none. C and the empty string
  // become en and US.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"es_ES.UTF-8", "es", "ES"}, {"ES_es", "es", "ES"},   {"es", "es", ""},
      {"es_419.UTF-8", "es", "419"}, {"iw_IL", "iw", "IL"}, {"gl_ES", "gl", "ES"},
      {"sr_RS@latin", "sr", "RS"}, {"C.UTF-8", "en", "US"}, {"", "en", "US"},
      {"en_GB-oxendict", "en", ""},
  };
  for (const auto& [locale, language, country] : cases) {
    SystemLocale parsed = parseLocale(locale);
    EXPECT_EQ(parsed.localeLanguage, language) << locale;
    EXPECT_EQ(parsed.localeCountry, country) << locale;
  }
}

TEST(LocaleParsingTest, TakesTheFirstSetVariableOfLcAllLcMessagesAndLang) {
  EXPECT_EQ(effectiveLocale("de_DE", "fr_FR", "es_ES"), "de_DE");
  EXPECT_EQ(effectiveLocale("", "fr_FR", "es_ES"), "fr_FR");
  // Null and empty both count as unset. With nothing set the result is an empty string, which
  // parseLocale takes as English.
  EXPECT_EQ(effectiveLocale(nullptr, nullptr, "es_ES"), "es_ES");
  EXPECT_EQ(effectiveLocale(nullptr, "", nullptr), "");
}

}  // namespace
}  // namespace engine
