/*
 * Checks how a country code and a language code are cut from whatever text the device reports: its
 * first two characters, in upper case for the country and lower case for the language. Both
 * functions take a callable, so a test can supply any text or a failure.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ads/device_codes.h"
#include "tests/support/log_capture.h"

namespace {

using frente::codigoIdioma;
using frente::codigoPais;

// Characters count, not bytes: the two letters kept from "Русский" take four bytes in UTF-8. Text
// with fewer than two characters gives "00".
TEST(DeviceCodes, TwoCharactersInTheirCase) {
  const struct {
    const char* valor;
    const char* pais;
    const char* idioma;
  } cases[] = {
      {"ES", "ES", "es"},
      {"es", "ES", "es"},
      {"español", "ES", "es"},
      {"English", "EN", "en"},
      {"Deutsch", "DE", "de"},
      {"E", "00", "00"},
      {"", "00", "00"},
      // Every script has its case changed, not only ASCII.
      {"Русский", "РУ", "ру"},
      {"Ελληνικά", "ΕΛ", "ελ"},
      {"Ätsch", "ÄT", "ät"},
      {"日本語", "日本", "日本"},  // no case to change
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codigoPais([&] { return std::string(c.valor); }), c.pais) << c.valor;
    EXPECT_EQ(codigoIdioma([&] { return std::string(c.valor); }), c.idioma) << c.valor;
  }
}

TEST(DeviceCodes, AFailingDeviceGivesZerosAndALogLine) {
  frente_test::LogCapture log;
  // The return type has to be written out, since a lambda that just throws would be deduced to
  // return void.
  auto falla = []() -> std::string { throw std::runtime_error("no locale"); };
  EXPECT_EQ(codigoPais(falla), "00");
  EXPECT_EQ(codigoIdioma(falla), "00");
  // Each function logs its own number, directly followed by the exception's text.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"aaa: 1654781no locale", "aaa: 1654782no locale"}));
}

}  // namespace
