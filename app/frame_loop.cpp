#include "app/frame_loop.h"

#include "platform/backend/backend.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/media/main_view.h"
#include "platform/media/media_clock.h"
#include "platform/net/http_client.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_renderer.h"
#include "platform/web/web_engine.h"
#include "shell/look.h"

namespace frente {

using engine::Backend;

int runFrames(const FrameParts& p) {
  for (;;) {
    engine::Time::beginFrame(p.backend.frameDelta());
    engine::MediaClock::advance(engine::Time::unscaledDeltaTime());
    Backend::Frame frame = p.backend.poll(p.ui);
    if (frame == Backend::Frame::Stop) break;
    // Transfers move on right before the update resumes the routines that wait for them.
    p.http.pump();
    p.web.pump();
    p.world.update();
    p.web.settle();
    engine::Canvas& canvas = p.backend.canvas();
    engine::PixelSize now = p.backend.outputSize();
    if (now.width != canvas.pixelWidth() || now.height != canvas.pixelHeight())
      canvas.resize(now.width, now.height);
    if (engine::layoutAndDraw(p.world, canvas, look::kBackground)) {
      // The recorder films what was drawn, before the frame shows.
      engine::MainView::frameDrawn(p.backend.drawnFrame());
      p.backend.present();
    }
    if (frame == Backend::Frame::Last) break;
  }
  return p.backend.exitStatus();
}

}  // namespace frente
