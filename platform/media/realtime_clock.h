#pragma once

#include "platform/media/media_clock.h"

namespace engine {

// Seconds since the clock was made, on the media time base; readable from any thread.
class RealtimeClock {
 public:
  RealtimeClock() : start_(MediaClock::now()) {}
  double timestamp() const { return MediaClock::now() - start_; }

 private:
  double start_;
};

}  // namespace engine
