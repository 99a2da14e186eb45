#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Every random draw of the game, repeatable from a seed (--seed).
class Random {
 public:
  static void seed(uint64_t s) { engine().seed(s); }
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine());
  }
  // Uniform in [0, 1).
  static double value() { return std::uniform_real_distribution<double>(0, 1)(engine()); }

 private:
  static std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
  }
};

}  // namespace engine
