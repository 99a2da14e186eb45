/*
 * Seeds the engine's random generator and compares its draws with fixed lists. Each Case brings a
 * seed, a closure that makes one draw and the expected values; the test draws as many times as the
 * list is long.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// The expected draws were worked out apart from any standard library, with the generator's
// reference algorithm, so they hold for every library the game is built with.
struct Case {
  const char* name;
  uint64_t seed;
  // Whole numbers are returned as double too; a double holds every 32-bit int exactly, so the
  // lists can be compared for equality.
  std::function<double()> draw;
  std::vector<double> expected;
};

class RandomDraws : public ::testing::TestWithParam<Case> {};

TEST_P(RandomDraws, SameForASeedOnEveryLibrary) {
  // The generator is shared state, so each case seeds it afresh and does not depend on the cases
  // before it.
  engine::Random::seed(GetParam().seed);
  std::vector<double> drawn;
  for (size_t i = 0; i < GetParam().expected.size(); ++i) drawn.push_back(GetParam().draw());
  EXPECT_EQ(drawn, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomDraws,
    ::testing::Values(
        Case{"DigitsSeed1",
             1,
             [] { return engine::Random::Range(0, 10); },
             {8, 2, 0, 6, 4, 9, 8, 5}},
        Case{"NegativeRange", 1, [] { return engine::Random::Range(-5, 5); }, {3, -3, -5, 1}},
        Case{"WholeIntRange",
             1,
             [] { return engine::Random::Range(INT_MIN, INT_MAX); },
             {1571695815, -972780386, 1852381057}},
        Case{"ThreeWays", 42, [] { return engine::Random::Range(0, 3); }, {0, 2, 1, 0, 2, 2}},
        Case{"EmptyRangeDrawsNothing",
             1,
             [] {
               // The two ranges give 4 + 9 = 13, their first arguments. The draws that follow are
               // 8 and 2, as in DigitsSeed1, so 1308 and 1302 prove that an empty range uses up no
               // draw.
               const int empty = engine::Random::Range(4, 4) + engine::Random::Range(9, 2);
               return empty * 100 + engine::Random::Range(0, 10);
             },
             {1308, 1302}},
        Case{"UnitValuesSeed7",
             7,
             [] { return engine::Random::value(); },
             {0.754385304152858, 0.9493012028926442, 0.11741428103451801}}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
