/*
 * Rations messages by time: elapsed microseconds earn credit, and each message let through spends
 * a fixed cost.
 */
#include "platform/web/message_budget.h"

#include <algorithm>

namespace engine {

bool MessageBudget::take(int64_t nowMicros) {
  if (lastMicros_ >= 0 && nowMicros > lastMicros_)
    creditMicros_ = std::min(kBurst * kCostMicros, creditMicros_ + (nowMicros - lastMicros_));
  // Never moves back, so an earlier time cannot earn credit twice.
  lastMicros_ = std::max(lastMicros_, nowMicros);
  if (creditMicros_ < kCostMicros) {
    ++dropped_;
    return false;
  }
  creditMicros_ -= kCostMicros;
  return true;
}

size_t MessageBudget::takeDropped() {
  size_t dropped = dropped_;
  dropped_ = 0;
  return dropped;
}

}  // namespace engine
