#pragma once

#include <string>

#include "platform/core/log.h"
#include "platform/media/recorders.h"

namespace engine {

// Seconds until the game's next frame is due on the browser's clock while a film records, or
// until a look again while the browser writes it; 0 when the frame may come. A scenario, whose
// frames can outrun the browser's clock, waits that long, so that the film lasts as long as the
// round and is ready when a player's would be.
double filmHoldSeconds();
// A film records: each of the game's frames then has a turn of its own with the browser, which
// takes each picture into the film as it comes.
bool filmRecording();
// "mp4" or "webm": what the browser can film in; empty when it cannot film.
std::string browserFilmExtension();

// The page's recorders (app/browser/film.js); none where the browser has no MediaRecorder for
// MP4 or WebM.
class BrowserRecorders final : public Recorders {
 public:
  std::unique_ptr<MP4Recorder> create(int width, int height, float frameRate, int sampleRate,
                                      int channelCount, int bitRate,
                                      int keyFrameInterval) override {
    if (browserFilmExtension().empty()) {
      Log::write("This browser has no MediaRecorder for MP4 or WebM films");
      return nullptr;
    }
    return std::make_unique<MP4Recorder>(width, height, frameRate, sampleRate, channelCount,
                                         bitRate, keyFrameInterval);
  }
};

}  // namespace engine
