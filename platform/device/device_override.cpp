/*
 * Turns one KEY=VALUE text into a change of DeviceInfo. applyDeviceOverride() splits the text and
 * picks a setter by key; numeric keys go through a table and the camera and microphone keys
 * through applyMediaDeviceOverride(). The setters here check the value before they write, and
 * return no text on success or a message on failure. Overrides can touch the same fields, so the
 * order in which they are applied matters.
 */
#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/device/device_info.h"
#include "platform/device/language_names.h"
#include "platform/device/locale_parsing.h"
#include "platform/device/media_device_override.h"

namespace engine {
namespace {

// One row per plain numeric key. The member pointer lets a single loop check and store them all,
// so a new key of this kind needs just a row and a mention in kKnownKeys.
struct NumberKey {
  std::string_view name;
  int DeviceInfo::*field;
  int max;  // anything above is a typing error, not a device
};

constexpr NumberKey kNumberKeys[] = {
    {"gpu_mb", &DeviceInfo::graphicsMemoryMB, 262144},
    {"cores", &DeviceInfo::processorCount, 4096},
    {"mhz", &DeviceInfo::processorFrequencyMHz, 20000},
    {"ram_mb", &DeviceInfo::systemMemoryMB, 16777216},
};
constexpr int kMaxScreenSide = 16384;
// Used only in the message for an unknown key; the keys accepted are decided in
// applyDeviceOverride().
constexpr std::string_view kKnownKeys =
    "language, screen, gpu_mb, cores, mhz, ram_mb, country, display_language, gallery, locale, "
    "android_id";
constexpr size_t kLongestText = 64;

std::optional<int> parseNumber(std::string_view text, int min, int max) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that doesn't fit, so the end is compared too: "8x"
  // parses as 8 but leaves the x and is refused. Numbers too big for an int come back as an error.
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// `expected` must read on from "is not": key "cores" with value "many" gives --device cores:
// "many" is not a whole number from 0 to 4096.
std::string problem(std::string_view key, std::string_view value, std::string_view expected) {
  return "--device " + std::string(key) + ": " + quoted(value) + " is not " + std::string(expected);
}

// Compares ranges directly because std::isalpha depends on the C locale.
bool isAsciiLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::optional<std::string> setLanguage(DeviceInfo& info, std::string_view name) {
  if (name.empty() || name.size() > 40 ||
      !std::all_of(name.begin(), name.end(),
                   [](unsigned char c) { return isAsciiLetter(c) || c == ' ' || c == '-'; })) {
    return problem("language", name, "a language name");
  }
  const LanguageName* known = findLanguageByEnglishName(name);
  if (known == nullptr) known = findLanguageByCode(name);
  if (known != nullptr) {
    info.systemLanguage = known->english;
    info.displayLanguage = known->own;
    return std::nullopt;
  }
  // An unlisted language is still accepted, with only its first letter in upper case: "swiss
  // GERMAN" becomes "Swiss german". displayLanguage keeps its value. The check for an empty name
  // above is what makes capitalised[0] valid.
  std::string capitalised(name);
  std::transform(capitalised.begin(), capitalised.end(), capitalised.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
  info.systemLanguage = capitalised;
  return std::nullopt;
}

std::optional<std::string> setScreen(DeviceInfo& info, std::string_view size) {
  // "1080x2340" splits at index 4 into 1080 and 2340. With a second x, as in "1080x2340x2", the
  // height text "2340x2" fails to parse. Both sides must be good before either is stored.
  size_t x = size.find_first_of("xX");
  std::optional<int> width, height;
  if (x != std::string_view::npos) {
    width = parseNumber(size.substr(0, x), 1, kMaxScreenSide);
    height = parseNumber(size.substr(x + 1), 1, kMaxScreenSide);
  }
  if (!width || !height) {
    return problem("screen", size,
                   "WIDTHxHEIGHT with sides from 1 to " + std::to_string(kMaxScreenSide));
  }
  info.screenWidth = *width;
  info.screenHeight = *height;
  return std::nullopt;
}

std::optional<std::string> setCountry(DeviceInfo& info, std::string_view code) {
  bool letters = code.size() == 2 && std::all_of(code.begin(), code.end(), isAsciiLetter);
  // "00" passes as the value for an unknown country, and toupper leaves its digits alone; "es" is
  // stored as "ES".
  if (!letters && code != "00") return problem("country", code, "a two-letter country code");
  info.country.clear();
  for (unsigned char c : code) info.country += static_cast<char>(std::toupper(c));
  return std::nullopt;
}

// A locale name as the environment gives one: "es_ES", "ca_ES.UTF-8@valencia".
std::optional<std::string> setLocale(DeviceInfo& info, std::string_view name) {
  if (name.empty() || name.size() > kLongestText ||
      !std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.' || c == '@';
      })) {
    return problem("locale", name, "a locale name such as es_ES");
  }
  // Replaces the language, display language and country as well, so a language or country override
  // lasts only if it is applied after this one.
  applyLocale(info, parseLocale(name));
  return std::nullopt;
}

std::optional<std::string> setAndroidId(DeviceInfo& info, std::string_view id) {
  if (id.empty() || id.size() > kLongestText ||
      !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) {
    return problem("android_id", id, "a device id of letters and digits");
  }
  info.androidId = std::string(id);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> applyDeviceOverride(DeviceInfo& info, std::string_view keyValue) {
  // Splits at the first equals sign, so a value may contain others: "gallery=/a=b" gives the
  // folder /a=b.
  size_t equals = keyValue.find('=');
  if (equals == std::string_view::npos)
    return "--device " + quoted(keyValue) + ": expected KEY=VALUE";
  std::string_view key = keyValue.substr(0, equals);
  std::string_view value = keyValue.substr(equals + 1);

  if (key == "language") return setLanguage(info, value);
  if (key == "screen") return setScreen(info, value);
  if (key == "country") return setCountry(info, value);
  if (key == "gallery") {
    if (value.empty()) return problem(key, value, "a folder");
    std::error_code ec;
    // Made absolute now, so a later change of working directory doesn't move the folder.
    info.galleryFolder = std::filesystem::absolute(value, ec);
    return std::nullopt;
  }
  if (key == "locale") return setLocale(info, value);
  if (key == "android_id") return setAndroidId(info, value);
  // A filled result means the key was a media key, and what it holds is the answer, error or not.
  // An empty one lets the search go on.
  if (auto media = applyMediaDeviceOverride(info.media, key, value)) return *media;
  if (key == "display_language") {
    info.displayLanguage = value;
    return std::nullopt;
  }
  for (const NumberKey& number : kNumberKeys) {
    if (key != number.name) continue;
    std::optional<int> parsed = parseNumber(value, 0, number.max);
    if (!parsed) {
      return problem(key, value, "a whole number from 0 to " + std::to_string(number.max));
    }
    info.*number.field = *parsed;
    return std::nullopt;
  }
  return "--device: unknown key " + quoted(key) + " (known keys: " + std::string(kKnownKeys) +
         ", " + std::string(kMediaDeviceKeys) + ")";
}

}  // namespace engine
