#include "app/frame_loop.h"

#include "platform/backend/backend.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/media/main_view.h"
#include "platform/media/media_clock.h"
#include "platform/net/http.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_renderer.h"
#include "platform/web/web_engine.h"
#include "shell/look.h"

namespace frente {
namespace {

using engine::Backend;

// A stalled window makes up for at most this much game time, so a round never skips a second.
constexpr double kLongestCatchUp = 0.1;

// One step of game logic: its time step, the scenario's steps due, transfers and pages, the
// world's update.
Backend::Frame update(const FrameParts& p) {
  engine::Time::beginFrame(p.backend.updateStep());
  engine::MediaClock::advance(engine::Time::unscaledDeltaTime());
  Backend::Frame frame = p.backend.playScenario();
  if (frame == Backend::Frame::Stop) return frame;
  // Transfers move on right before the update resumes the routines that wait for them.
  p.http.pump();
  p.web.pump();
  p.world.update();
  p.web.settle();
  return frame;
}

void draw(const FrameParts& p) {
  engine::Canvas& canvas = p.backend.canvas();
  engine::PixelSize now = p.backend.outputSize();
  if (now.width != canvas.pixelWidth() || now.height != canvas.pixelHeight())
    canvas.resize(now.width, now.height);
  if (engine::layoutAndDraw(p.world, canvas, look::kBackground)) {
    // The recorder films what was drawn, before the frame shows.
    engine::MainView::frameDrawn(p.backend.drawnFrame());
    p.backend.present();
  }
}

}  // namespace

FrameLoop::FrameLoop(const FrameParts& parts)
    : parts_(parts), steps_(parts.backend.updateStep(), kLongestCatchUp) {}

bool FrameLoop::step() {
  if (ended_) return false;
  if (!parts_.backend.pollEvents(parts_.ui)) return ended_ = true, false;
  Backend::Frame frame = Backend::Frame::Go;
  for (int due = steps_.stepsFor(parts_.backend.secondsSinceLastFrame());
       due > 0 && frame == Backend::Frame::Go; --due)
    frame = update(parts_);
  if (frame == Backend::Frame::Stop) return ended_ = true, false;
  draw(parts_);
  if (frame == Backend::Frame::Last) ended_ = true;
  return !ended_;
}

int FrameLoop::exitStatus() const {
  return parts_.backend.exitStatus();
}

int runFrames(const FrameParts& parts) {
  FrameLoop loop(parts);
  while (loop.step()) {
  }
  return loop.exitStatus();
}

}  // namespace frente
