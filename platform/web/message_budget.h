#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// How many script messages a page may send: a burst of a few, then a few a second. What goes
// over is dropped and counted, so a page that floods cannot flood the log behind it.
class MessageBudget {
 public:
  static constexpr int64_t kBurst = 10;
  static constexpr int64_t kPerSecond = 5;

  // Whether a message sent at nowMicros (any steady clock) passes.
  bool take(int64_t nowMicros);
  // The messages dropped since the last call.
  size_t takeDropped();

 private:
  static constexpr int64_t kCostMicros = 1'000'000 / kPerSecond;
  // Time earned towards messages, at most a burst's worth.
  int64_t creditMicros_ = kBurst * kCostMicros;
  int64_t lastMicros_ = -1;
  size_t dropped_ = 0;
};

}  // namespace engine
