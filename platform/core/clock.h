#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Wall-clock time in whole seconds since 1970-01-01 UTC. The headless backend replaces the
// source so that it advances with the fixed frame step and runs are repeatable.
class WallClock {
 public:
  static int64_t nowSeconds();
  static void setSource(std::function<int64_t()> source);  // empty: the system clock
};

}  // namespace engine
