#pragma once

#include <mutex>

#include "platform/media/media_clock.h"

namespace engine {

// Seconds since the clock was made, on the media time base, less the time it was paused;
// readable from any thread.
class RealtimeClock {
 public:
  RealtimeClock() : start_(MediaClock::now()) {}
  double timestamp() const {
    std::lock_guard lock(mutex_);
    return (paused() ? pausedAt_ : MediaClock::now()) - start_ - pausedFor_;
  }
  // The film's time stands still while something else covers the game.
  void pause() {
    std::lock_guard lock(mutex_);
    if (!paused()) pausedAt_ = MediaClock::now();
  }
  void resume() {
    std::lock_guard lock(mutex_);
    if (!paused()) return;
    pausedFor_ += MediaClock::now() - pausedAt_;
    pausedAt_ = -1;
  }
  bool isPaused() const {
    std::lock_guard lock(mutex_);
    return paused();
  }

 private:
  bool paused() const { return pausedAt_ >= 0; }

  mutable std::mutex mutex_;
  double start_;
  double pausedAt_ = -1;
  double pausedFor_ = 0;
};

}  // namespace engine
