/*
 * Gives the installed source's time when one is set and the system clock's otherwise; a registered
 * reset goes back to the system clock.
 */
#include "platform/core/clock.h"

#include <chrono>

#include "platform/core/class_state.h"

namespace engine {
namespace {

std::function<int64_t()>& source() {
  static std::function<int64_t()> s;
  return s;
}

}  // namespace

int64_t WallClock::nowSeconds() {
  // An empty std::function tests false, so setSource(nullptr) selects the system clock.
  if (source()) return source()();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
const ClassState resetClock{[] { WallClock::setSource(nullptr); }};
}

void WallClock::setSource(std::function<int64_t()> s) {
  source() = std::move(s);
}

}  // namespace engine
