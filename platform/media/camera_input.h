#pragma once

#include "platform/core/event.h"

namespace engine {

class MP4Recorder;
class RealtimeClock;
class RenderedFrame;

// Films the main view: from its creation until it is destroyed, every frame the view draws is
// offered to the recorder with the clock's timestamp (the recorder keeps one per frame slot).
class CameraInput {
 public:
  CameraInput(MP4Recorder& recorder, const RealtimeClock& clock);
  CameraInput(const CameraInput&) = delete;
  CameraInput& operator=(const CameraInput&) = delete;

 private:
  void offer(const RenderedFrame& frame);

  MP4Recorder& recorder_;
  const RealtimeClock& clock_;
  Subscription subscription_;
};

}  // namespace engine
