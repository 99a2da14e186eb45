#pragma once

#include <chrono>

namespace frente_test {

// How long an answer from another thread or process (an encoder, an HTTP transfer, the web
// engine) may take before a test calls it a hang. The tests wait for the answer itself; this
// bound only keeps a hang from holding the suite, far above what a loaded machine running the
// sanitizers needs.
inline constexpr std::chrono::seconds kHangBound{120};

// Runs `step` (a frame, a pump, a short sleep) until `done` holds; false when the bound passed
// first.
template <class Done, class Step>
bool waitFor(Done&& done, Step&& step, std::chrono::steady_clock::duration bound = kHangBound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    step();
  }
  return true;
}

}  // namespace frente_test
