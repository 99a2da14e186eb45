#include "platform/media/camera_input.h"

#include "platform/media/main_view.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/realtime_clock.h"

namespace engine {

CameraInput::CameraInput(MP4Recorder& recorder, const RealtimeClock& clock, double length)
    : recorder_(recorder),
      clock_(clock),
      length_(length),
      subscription_(MainView::drawn().subscribe([this](const RenderedFrame& f) { offer(f); })) {}

void CameraInput::offer(const RenderedFrame& frame) {
  // A hair of slack: a clock summing frame steps may land a rounding error short of the end.
  if (clock_.timestamp() >= length_ - 1e-6) return;
  recorder_.CommitFrame(
      frame.width(), frame.height(), [&frame](int& pitch) { return frame.pixels(pitch); },
      clock_.timestamp());
}

}  // namespace engine
