/*
 * Passes drawn frames to subscribers through one event, built on first use; frames without area
 * stop here.
 */
#include "platform/media/main_view.h"

namespace engine {

Event<const RenderedFrame&>& MainView::drawn() {
  static Event<const RenderedFrame&> event;
  return event;
}

void MainView::frameDrawn(const RenderedFrame& frame) {
  if (frame.width() > 0 && frame.height() > 0) drawn().invoke(frame);
}

}  // namespace engine
