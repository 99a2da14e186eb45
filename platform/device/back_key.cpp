#include "platform/device/back_key.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<Event<>>& event() {
  static std::unique_ptr<Event<>> e = std::make_unique<Event<>>();
  return e;
}

}  // namespace

Event<>& BackKey::pressed() {
  return *event();
}
void BackKey::reset() {
  event() = std::make_unique<Event<>>();
}

}  // namespace engine
