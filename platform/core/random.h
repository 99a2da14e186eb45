#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Every random draw of the game, repeatable from a seed (--seed). The engine's numbers are mapped
// here rather than by the standard distributions, whose outputs differ between standard libraries:
// the same seed gives the same draws in the native game and in the browser build.
class Random {
 public:
  static void seed(uint64_t s) { engine().seed(s); }
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(below(span)));
  }
  // Uniform in [0, 1): the top 53 bits of one number, so every value is exact.
  static double value() { return static_cast<double>(engine()() >> 11) * 0x1.0p-53; }

 private:
  // Uniform in [0, span): the numbers below 2^64 mod span are thrown away, so that the rest divide
  // evenly among the span's values.
  static uint64_t below(uint64_t span) {
    const uint64_t uneven = (0 - span) % span;
    for (;;) {
      const uint64_t x = engine()();
      if (x >= uneven) return x % span;
    }
  }
  static std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
  }
};

}  // namespace engine
