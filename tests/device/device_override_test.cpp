/*
 * Applies "key=value" texts to a default DeviceInfo and compares the whole device with the
 * expected one. Accepted texts return no error and may change only the values they stand for.
 * Refused texts return a message that names the problem and leave the device as it was. Both tests
 * compare through fields(), so a side effect on another listed member fails too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "platform/device/device_info.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Ties references to the members, so the device must outlive the comparison. A DeviceInfo member
// missing from this list can change without a test noticing.
auto fields(const DeviceInfo& d) {
  return std::tie(d.systemLanguage, d.screenWidth, d.screenHeight, d.graphicsMemoryMB,
                  d.processorCount, d.processorFrequencyMHz, d.systemMemoryMB, d.productName,
                  d.persistentDataPath, d.country, d.displayLanguage, d.galleryFolder,
                  d.localeLanguage, d.localeCountry, d.androidId);
}

struct GoodOverride {
  const char* text;
  std::function<void(DeviceInfo&)> expect;  // turns the defaults into the expected device
};

TEST(DeviceOverrideTest, ChangesExactlyTheNamedValue) {
  auto language = [](std::string english, std::string own) {
    // Captures by value, because the returned function is called after these parameters are gone.
    return [=](DeviceInfo& d) {
      d.systemLanguage = english;
      d.displayLanguage = own;
    };
  };
  auto screen = [](int width, int height) {
    return [=](DeviceInfo& d) {
      d.screenWidth = width;
      d.screenHeight = height;
    };
  };
  // Language names match in any letter case or as a code. "kLINGON" has no known own name, so it
  // is only tidied to "Klingon" and displayLanguage keeps its default. Only the first "=" splits
  // the text, so "a=b" can be a value, and a relative gallery path is taken from the current
  // folder.
  const GoodOverride cases[] = {
      {"language=spanish", language("Spanish", "español")},
      {"language=GERMAN", language("German", "Deutsch")},
      {"language=es", language("Spanish", "español")},
      {"language=serbo-croatian", language("Serbo-Croatian", "srpskohrvatski")},
      {"language=kLINGON", [](auto& d) { d.systemLanguage = "Klingon"; }},
      {"screen=1080x2340", screen(1080, 2340)},
      {"screen=800X800", screen(800, 800)},
      {"gpu_mb=2048", [](auto& d) { d.graphicsMemoryMB = 2048; }},
      {"gpu_mb=0", [](auto& d) { d.graphicsMemoryMB = 0; }},
      {"cores=8", [](auto& d) { d.processorCount = 8; }},
      {"mhz=2000", [](auto& d) { d.processorFrequencyMHz = 2000; }},
      {"ram_mb=3000", [](auto& d) { d.systemMemoryMB = 3000; }},
      {"country=es", [](auto& d) { d.country = "ES"; }},
      {"country=00", [](auto& d) { d.country = "00"; }},
      {"display_language=Deutsch", [](auto& d) { d.displayLanguage = "Deutsch"; }},
      {"display_language=a=b", [](auto& d) { d.displayLanguage = "a=b"; }},
      {"display_language=", [](auto& d) { d.displayLanguage = ""; }},
      {"gallery=/srv/films", [](auto& d) { d.galleryFolder = "/srv/films"; }},
      {"gallery=films",
       [](auto& d) { d.galleryFolder = std::filesystem::current_path() / "films"; }},
      {"locale=es_ES",
       [](auto& d) {
         // One locale sets five members: both language names, the country and the two locale
         // parts.
         d.systemLanguage = "Spanish";
         d.displayLanguage = "español";
         d.country = "ES";
         d.localeLanguage = "es";
         d.localeCountry = "ES";
       }},
      {"locale=iw",
       [](auto& d) {
         d.systemLanguage = "Hebrew";
         d.displayLanguage = "עברית";
         // Without a country part, country becomes "00" but localeCountry stays empty; the code
         // "iw" is kept as written.
         d.country = "00";
         d.localeLanguage = "iw";
         d.localeCountry = "";
       }},
      {"android_id=9774d56d682e549c", [](auto& d) { d.androidId = "9774d56d682e549c"; }},
  };
  for (const auto& c : cases) {
    DeviceInfo device, expected;
    // The expected device starts from the same defaults, so every member the case does not touch
    // must still hold its default.
    c.expect(expected);
    EXPECT_EQ(applyDeviceOverride(device, c.text), std::nullopt) << c.text;
    EXPECT_EQ(fields(device), fields(expected)) << c.text;
  }
}

TEST(DeviceOverrideTest, RejectsBadTextNamingTheKeyAndChangesNothing) {
  // Each text is paired with words the message must contain; "=3" has no key to name, so it gets
  // "unknown key". Numbers must be plain digits: signs, spaces, fractions and exponents are
  // refused. "0x100" is no hexadecimal number but a screen of width 0. Keys, unlike language
  // names, must match in letter case.
  const std::pair<const char*, const char*> cases[] = {
      {"language", "language"},
      {"volume=3", "volume"},
      {"=3", "unknown key"},
      {"cores=abc", "cores"},
      {"cores=-1", "cores"},
      {"cores=8.5", "cores"},
      {"cores=", "cores"},
      {"cores= 8", "cores"},
      {"mhz=+2000", "mhz"},
      {"mhz=99999999999", "mhz"},
      {"gpu_mb=262145", "gpu_mb"},
      {"ram_mb=1e9", "ram_mb"},
      {"screen=1080", "screen"},
      {"screen=0x100", "screen"},
      {"screen=axb", "screen"},
      {"screen=1080x2340x1", "screen"},
      {"country=ESP", "country"},
      {"country=E1", "country"},
      {"country=", "country"},
      {"language=", "language"},
      {"gallery=", "gallery"},
      {"language=Span1sh", "language"},
      {"Language=Spanish", "Language"},
      {"locale=", "locale"},
      {"locale=es ES", "locale"},
      {"locale=../../etc", "locale"},
      {"android_id=", "android_id"},
      {"android_id=a&d=b", "android_id"},
  };
  for (const auto& [text, key] : cases) {
    DeviceInfo device;
    auto error = applyDeviceOverride(device, text);
    // Stops the test here, since the next line reads the message and an empty optional has none.
    ASSERT_TRUE(error.has_value()) << text;
    EXPECT_THAT(*error, HasSubstr(key)) << text;
    // The device must equal a fresh one, so a text such as "screen=1080x2340x1" may not leave its
    // first numbers behind.
    EXPECT_EQ(fields(device), fields(DeviceInfo{})) << text;
  }
}

}  // namespace
}  // namespace engine
