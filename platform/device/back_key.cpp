/*
 * Keeps one back-key event for the whole process; reset() replaces it, so no reference from
 * pressed() may be held across a reset.
 */
#include "platform/device/back_key.h"

#include <memory>

#include "platform/core/class_state.h"

namespace engine {
namespace {

std::unique_ptr<Event<>>& event() {
  static std::unique_ptr<Event<>> e = std::make_unique<Event<>>();
  return e;
}

const ClassState resetKey{[] { BackKey::reset(); }};

}  // namespace

Event<>& BackKey::pressed() {
  return *event();
}
void BackKey::reset() {
  event() = std::make_unique<Event<>>();
}

}  // namespace engine
