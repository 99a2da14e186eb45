#pragma once

namespace engine {

// How many updates of one fixed step each drawn frame runs. Real time is owed to the game and
// paid in whole steps, so game logic moves the same way whatever pace frames are drawn at: one
// step a frame when frames come at the step's pace, as headless frames do, two when the
// display draws at half of it, none on every other frame of a display twice as fast. A stall is
// made up for only up to a bound; the rest of it is dropped, so a slow frame never calls for
// more steps that make the next frame slower still.
class FixedStep {
 public:
  // `step` and `longestCatchUp` in seconds; at least one step is always made up for.
  FixedStep(double step, double longestCatchUp);
  // The updates due for a frame drawn `elapsed` seconds after the last one (a negative or
  // unknown time counts as none).
  int stepsFor(double elapsed);

 private:
  double step_;
  int mostSteps_;
  // Time owed to the game. It starts half a step in, so frames at the step's pace, give or take
  // the display's jitter of less than half a step, each take exactly one step.
  double owed_;
};

}  // namespace engine
