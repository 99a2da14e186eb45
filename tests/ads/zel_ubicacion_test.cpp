/*
 * Checks how ZelUbicacion turns the number at the end of a placement id into an index that counts
 * from zero.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/zel_ubicacion.h"

namespace {

using frente::ZelUbicacion;

// Spaces and a plus sign around the number are accepted, but a letter after it is not. An id
// without "-" is read whole, so "7" gives 6. The result -1 stands for a missing or unreadable
// number and also comes from a literal 0.
TEST(ZelUbicacion, IndexIsTheLastPieceOfTheIdMinusOne) {
  const struct {
    std::optional<std::string> id;
    int indice;
  } cases[] = {
      {"Frente-Banner-728x90px-1", 0},
      {"PorDefecto-Interstitial-720x1080px-2", 1},
      {"a-b-3", 2},
      {"x-0", -1},  // a valid number, minus 1
      {"7", 6},
      {"x- 4 ", 3},
      {"x-+5", 4},
      {"x-", -1},
      {"x-y", -1},
      {"x-3a", -1},
      {"x-2147483648", -1},  // beyond 32 bits
      {"x-2147483647", 2147483646},
      {"", -1},
      {std::nullopt, -1},
  };
  for (const auto& c : cases) {
    ZelUbicacion ubicacion(c.id, "banner", 0, 0, nullptr, "", false);
    EXPECT_EQ(ubicacion.getIndiceUbicacion(), c.indice) << c.id.value_or("(null)");
  }
}

}  // namespace
