#pragma once

#include <cstdint>

namespace engine {

// Frame time. Game time is scaled by timeScale (0 freezes it); unscaled time always runs.
class Time {
 public:
  static float deltaTime() { return static_cast<float>(delta_ * timeScale); }
  static float unscaledDeltaTime() { return static_cast<float>(delta_); }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static int64_t frameCount() { return frame_; }

  static inline double timeScale = 1.0;

  // Frame loop only.
  static void beginFrame(double unscaledDelta);
  static void reset();

 private:
  static inline double delta_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline int64_t frame_ = 0;
};

}  // namespace engine
