/*
 * Keeps the reset functions in one process-wide list and runs them in registration order.
 */
#include "platform/core/class_state.h"

#include <vector>

namespace engine {
namespace {

// Built on first use, because registrations come from static initialisers, whose order across
// files is unspecified.
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> all;
  return all;
}

}  // namespace

ClassState::ClassState(std::function<void()> reset) {
  resets().push_back(std::move(reset));
}

void ClassState::resetAll() {
  for (auto& reset : resets()) reset();
}

}  // namespace engine
