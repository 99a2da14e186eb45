#pragma once

#include <limits>

#include "platform/core/event.h"

namespace engine {

class MP4Recorder;
class RealtimeClock;
class RenderedFrame;

// Films the main view: from its creation until it is destroyed, every frame the view draws while
// no covering view lies over the game is offered to the recorder with the clock's timestamp
// (the recorder keeps one per frame slot),
// up to `length` seconds of the clock: a film as long as the round, not a frame more when the
// stop comes a frame late.
class CameraInput {
 public:
  CameraInput(MP4Recorder& recorder, RealtimeClock& clock,
              double length = std::numeric_limits<double>::infinity());
  CameraInput(const CameraInput&) = delete;
  CameraInput& operator=(const CameraInput&) = delete;

 private:
  void offer(const RenderedFrame& frame);

  MP4Recorder& recorder_;
  RealtimeClock& clock_;
  double length_;
  Subscription subscription_;
};

}  // namespace engine
