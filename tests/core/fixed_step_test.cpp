#include "platform/core/fixed_step.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kMs = 0.001;

struct Case {
  const char* name;
  std::vector<double> frameTimes;  // seconds between drawn frames
  std::vector<int> steps;          // updates each frame runs
};

class FixedStepTable : public ::testing::TestWithParam<Case> {};

TEST_P(FixedStepTable, StepsOfEachFrame) {
  engine::FixedStep fixed(kStep, 0.1);
  std::vector<int> steps;
  for (double t : GetParam().frameTimes) steps.push_back(fixed.stepsFor(t));
  EXPECT_EQ(steps, GetParam().steps);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTable,
    ::testing::Values(
        Case{"AtTheStepsPace", {kStep, kStep, kStep, kStep}, {1, 1, 1, 1}},
        Case{"VsyncJitter",
             {16.2 * kMs, 17.1 * kMs, 16.0 * kMs, 17.3 * kMs, 16.7 * kMs},
             {1, 1, 1, 1, 1}},
        Case{"DisplayAtHalfThePace", {2 * kStep, 2 * kStep, 2 * kStep}, {2, 2, 2}},
        Case{"DisplayAtTwiceThePace", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {1, 0, 1, 0}},
        // A missed refresh is made up for at once; the frames after it keep to one step.
        Case{"OneMissedRefresh", {kStep, 2 * kStep, kStep}, {1, 2, 1}},
        // 0.1 s at the most (six steps); the rest of the stall is dropped, not paid later.
        Case{"StallMadeUpToTheBound", {kStep, 0.5, kStep, kStep}, {1, 6, 1, 1}},
        Case{"StallWithinTheBound", {0.05, kStep}, {3, 1}},
        Case{"ClockBackwardsOrUnknown", {-1.0, kNaN, kStep}, {0, 0, 1}},
        Case{"ClockJumpsFarAhead", {std::numeric_limits<double>::infinity(), kStep}, {6, 1}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// Headless frames each take exactly one step, however long the run.
TEST(FixedStep, StepPaceStaysOneStepAFrameOverALongRun) {
  for (double step : {1.0 / 60, 1.0 / 30, 1.0 / 1000, 1.0 / 7}) {
    engine::FixedStep fixed(step, 0.1);
    int wrong = 0;
    for (int i = 0; i < 200'000; ++i) wrong += fixed.stepsFor(step) != 1;
    EXPECT_EQ(wrong, 0) << "step " << step;
  }
}

// A step longer than the bound still runs: the bound is never below one step.
TEST(FixedStep, BoundIsAtLeastOneStep) {
  engine::FixedStep fixed(0.5, 0.1);
  EXPECT_EQ(fixed.stepsFor(3.0), 1);
  EXPECT_EQ(fixed.stepsFor(0.5), 1);
}

}  // namespace
