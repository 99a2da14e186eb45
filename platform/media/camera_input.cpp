#include "platform/media/camera_input.h"

#include "platform/core/services.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/media/main_view.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/realtime_clock.h"
#include "platform/ui/covering_view.h"

namespace engine {

CameraInput::CameraInput(MP4Recorder& recorder, RealtimeClock& clock, double length)
    : recorder_(recorder),
      clock_(clock),
      length_(length),
      subscription_(MainView::drawn().subscribe([this](const RenderedFrame& f) { offer(f); })) {}

void CameraInput::offer(const RenderedFrame& frame) {
  // A hair of slack: a clock summing frame steps may land a rounding error short of the end.
  // The film's time follows the round's: it stands still while the game's does (the app-events
  // screen over it).
  if (Time::timeScale == 0)
    clock_.pause();
  else
    clock_.resume();
  if (clock_.timestamp() >= length_ - 1e-6) return;
  // Only the game is filmed: on a phone an ad's card, a page or an SDK's screen is a view of its
  // own over it. While one covers the game the film holds the game's last picture.
  if (World* world = services().world; world && coveringViewShown(*world)) return;
  recorder_.CommitFrame(
      frame.width(), frame.height(), [&frame](int& pitch) { return frame.pixels(pitch); },
      clock_.timestamp());
}

}  // namespace engine
