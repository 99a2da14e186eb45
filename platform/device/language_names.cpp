/*
 * Finds a language row by its code or its English name in one constant table. Both public lookups
 * hand a pointer to the wanted field to a shared linear search, which ignores case and stops at
 * the first match. The pointers they return refer to the static table, so they stay valid for the
 * whole run and are not the caller's to free.
 */
#include "platform/device/language_names.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// The languages a phone reports by name. Where several codes share a name, the first row is the
// one a lookup by name gives.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans", "Afrikaans"},
    {"ar", "Arabic", "العربية"},
    {"eu", "Basque", "euskara"},
    {"be", "Belarusian", "беларуская"},
    {"bg", "Bulgarian", "български"},
    {"ca", "Catalan", "català"},
    {"zh", "Chinese", "中文"},
    {"cs", "Czech", "čeština"},
    {"da", "Danish", "dansk"},
    {"nl", "Dutch", "Nederlands"},
    {"en", "English", "English"},
    {"et", "Estonian", "eesti"},
    {"fo", "Faroese", "føroyskt"},
    {"fi", "Finnish", "suomi"},
    {"fr", "French", "français"},
    {"de", "German", "Deutsch"},
    {"el", "Greek", "Ελληνικά"},
    {"he", "Hebrew", "עברית"},
    {"iw", "Hebrew", "עברית"},
    {"hu", "Hungarian", "magyar"},
    {"is", "Icelandic", "íslenska"},
    {"id", "Indonesian", "Indonesia"},
    {"in", "Indonesian", "Indonesia"},
    {"it", "Italian", "italiano"},
    {"ja", "Japanese", "日本語"},
    {"ko", "Korean", "한국어"},
    {"lv", "Latvian", "latviešu"},
    {"lt", "Lithuanian", "lietuvių"},
    {"no", "Norwegian", "norsk"},
    {"nb", "Norwegian", "norsk bokmål"},
    {"nn", "Norwegian", "norsk nynorsk"},
    {"pl", "Polish", "polski"},
    {"pt", "Portuguese", "português"},
    {"ro", "Romanian", "română"},
    {"ru", "Russian", "русский"},
    {"sh", "Serbo-Croatian", "srpskohrvatski"},
    {"sr", "Serbo-Croatian", "српски"},
    {"hr", "Serbo-Croatian", "hrvatski"},
    {"bs", "Serbo-Croatian", "bosanski"},
    {"sk", "Slovak", "slovenčina"},
    {"sl", "Slovenian", "slovenščina"},
    {"es", "Spanish", "español"},
    {"sv", "Swedish", "svenska"},
    {"th", "Thai", "ไทย"},
    {"tr", "Turkish", "Türkçe"},
    {"uk", "Ukrainian", "українська"},
    {"vi", "Vietnamese", "Tiếng Việt"},
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first: this form of std::equal takes no end for b and would read
  // past it if b were shorter.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // The bytes arrive as unsigned char because std::tolower is undefined for negative
           // values, which a signed char would give for non-ASCII text.
           return std::tolower(x) == std::tolower(y);
         });
}

template <typename Field>
const LanguageName* find(Field field, std::string_view wanted) {
  auto found = std::find_if(
      std::begin(kLanguages), std::end(kLanguages),
      [&](const LanguageName& language) { return sameIgnoringCase(language.*field, wanted); });
  // The iterator of an array is a plain pointer, so a hit can be returned as it is.
  return found == std::end(kLanguages) ? nullptr : found;
}

}  // namespace

const LanguageName* findLanguageByCode(std::string_view code) {
  return find(&LanguageName::code, code);
}

// Table order matters here: "Norwegian" gives the "no" row rather than "nb" or "nn". Going from
// code to name and back can therefore change the code, as "hr" becomes "sh".
const LanguageName* findLanguageByEnglishName(std::string_view name) {
  return find(&LanguageName::english, name);
}

}  // namespace engine
