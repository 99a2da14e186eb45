/*
 * Adds each frame's time to a balance and pays it out in whole steps, carrying the remainder over.
 */
#include "platform/core/fixed_step.h"

#include <algorithm>
#include <cmath>

namespace engine {

FixedStep::FixedStep(double step, double longestCatchUp)
    : step_(step),
      mostSteps_(std::max(1, static_cast<int>(std::lround(longestCatchUp / step)))),
      owed_(step / 2) {}

int FixedStep::stepsFor(double elapsed) {
  if (!(elapsed > 0)) elapsed = 0;  // also NaN
  owed_ += elapsed;
  double due = std::floor(owed_ / step_);
  // Compared as a double, before the cast, so a huge stall cannot overflow the int.
  if (due > mostSteps_) {
    owed_ = step_ / 2;
    return mostSteps_;
  }
  // With a 10 ms step the balance starts at 5; a 20 ms frame makes it 25, pays 2 steps and leaves
  // 5.
  owed_ -= due * step_;
  return static_cast<int>(due);
}

}  // namespace engine
