#pragma once

#include <atomic>

namespace engine {

// The time base of cameras, microphones and recordings, readable from any thread. In the
// window it is real time; headless it moves only with the frame step, so a 35-second round
// films 35 seconds however fast the machine draws it.
class MediaClock {
 public:
  static double now();
  // Blocks the calling (capture) thread until now() reaches `seconds` or `stop` is set.
  static void waitUntil(double seconds, const std::atomic<bool>& stop);

  // Headless runs: from now on time moves only by advance().
  static void followFrameSteps();
  static bool followsFrameSteps();
  static void advance(double seconds);
  // Back to real time (the start of every run).
  static void reset();
};

}  // namespace engine
