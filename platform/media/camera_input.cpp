#include "platform/media/camera_input.h"

#include "platform/media/main_view.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/realtime_clock.h"

namespace engine {

CameraInput::CameraInput(MP4Recorder& recorder, const RealtimeClock& clock)
    : recorder_(recorder),
      clock_(clock),
      subscription_(MainView::drawn().subscribe([this](const RenderedFrame& f) { offer(f); })) {}

void CameraInput::offer(const RenderedFrame& frame) {
  recorder_.CommitFrame(
      frame.width(), frame.height(), [&frame](int& pitch) { return frame.pixels(pitch); },
      clock_.timestamp());
}

}  // namespace engine
