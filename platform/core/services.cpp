/*
 * Tracks the current Services in one pointer: constructing a set takes it over, destroying the
 * current set restores its predecessor.
 */
#include "platform/core/services.h"

namespace engine {
namespace {

Services* running = nullptr;

}  // namespace

Services::Services() : previous_(running) {
  running = this;
}

Services::~Services() {
  if (running == this) running = previous_;
}

Services& services() {
  if (running) return *running;
  static Services nothingBound{Services::Fallback{}};
  return nothingBound;
}

}  // namespace engine
