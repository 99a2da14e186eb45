// The round's film in the page: the browser's MediaRecorder films the game's canvas and the
// microphone (app/browser/film.js) into the file the game names, H.264 and AAC in MP4 where the
// browser offers them, else WebM. The game's frames say when the canvas holds the film's next
// picture; the page takes it into the film there and then.
#include <emscripten.h>

#include <algorithm>
#include <system_error>

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/core/time.h"
#include "platform/device/device_info.h"
#include "platform/media/browser/browser_film.h"
#include "platform/media/main_view.h"
#include "platform/media/media_clock.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/recording_file.h"

namespace engine {

// The page's one film: there is never more than one recorder at a time.
class RecorderPipeline {
  static constexpr double kWritingLookSeconds = 0.005;

 public:
  RecorderPipeline(const std::filesystem::path& file, int width, int height, int bitRate,
                   float frameRate)
      : file_(file) {
    EM_ASM({ Module.frenteFilm.start(UTF8ToString($0), $1, $2, $3, $4); }, file.c_str(), width,
           height, bitRate, frameRate);
    // The film stands still while the game's time does, as the recording clock does.
    stillness_ = MainView::drawn().subscribe([](const RenderedFrame&) {
      EM_ASM({ Module.frenteFilm.pause($0); }, Time::timeScale == 0);
    });
    live_ = this;
  }
  ~RecorderPipeline() {
    if (live_ == this) live_ = nullptr;
    if (claimed_) return;
    EM_ASM({ Module.frenteFilm.drop(); });
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }

  void picture(double timestamp) {
    if (!pictured_) mediaFirst_ = MediaClock::now();
    pictured_ = true;
    EM_ASM({ Module.frenteFilm.picture($0); }, timestamp);
  }
  void finish() {
    finishing_ = true;
    stillness_.reset();
    EM_ASM({ Module.frenteFilm.stop(); });
  }
  // 0 while recording or writing, 1 once the file is written, 2 when it failed.
  int state() const {
    return EM_ASM_INT({ return Module.frenteFilm.state(); });
  }

  std::optional<std::filesystem::path> claimFile() {
    int now = state();
    if (now == 0) return std::nullopt;
    if (now == 2) {
      if (!failureReported_)
        Log::write("Recording failed, no video of this round: " +
                   std::string(emscripten_run_script_string("Module.frenteFilm.failure()")));
      failureReported_ = true;
      return std::nullopt;
    }
    if (!claimed_) {
      RecorderStats s = stats();
      Log::write("Recording finished: " + std::to_string(s.framesEncoded) + " frames, " +
                 std::to_string(s.framesDropped) + " dropped");
    }
    claimed_ = true;
    return file_;
  }

  RecorderStats stats() const {
    RecorderStats s;
    s.framesEncoded = EM_ASM_INT({ return Module.frenteFilm.frames(); });
    s.framesDropped = EM_ASM_INT({ return Module.frenteFilm.dropped(); });
    s.framesCommitted = s.framesEncoded + s.framesDropped;
    return s;
  }

  // How long before the game's next frame is due on the browser's clock, or while the browser is
  // still writing the film a moment to look again; 0 when it may come now.
  double wait() const {
    if (finishing_) return state() == 0 ? kWritingLookSeconds : 0;
    if (!pictured_) return 0;
    double next = MediaClock::now() - mediaFirst_ + Time::unscaledDeltaTime();
    return std::max(0.0, next - EM_ASM_DOUBLE({ return Module.frenteFilm.elapsed(); }) / 1000.0);
  }
  static RecorderPipeline* live() { return live_; }

 private:
  static inline RecorderPipeline* live_ = nullptr;
  std::filesystem::path file_;
  bool pictured_ = false;
  double mediaFirst_ = 0;  // the game's time at the film's first picture
  Subscription stillness_;
  bool finishing_ = false;
  bool claimed_ = false;
  bool failureReported_ = false;
};

double filmHoldSeconds() {
  return RecorderPipeline::live() ? RecorderPipeline::live()->wait() : 0;
}

bool filmRecording() {
  return EM_ASM_INT({ return Module.frenteFilm.recording(); });
}

std::string browserFilmExtension() {
  return emscripten_run_script_string("Module.frenteFilm.extension()");
}

FinishedRecording::FinishedRecording(std::shared_ptr<RecorderPipeline> pipeline)
    : pipeline_(std::move(pipeline)) {}

bool FinishedRecording::isDone() const {
  return pipeline_->state() != 0;
}

std::optional<std::filesystem::path> FinishedRecording::takePath() const {
  return pipeline_->claimFile();
}

MP4Recorder::MP4Recorder(int width, int height, float frameRate, int, int, int bitRate, int,
                         std::filesystem::path folder)
    : width_(width), height_(height), frameRate_(frameRate > 0 ? frameRate : 30) {
  if (folder.empty()) folder = services().device->persistentDataPath;
  file_ = recordingFile(folder, browserFilmExtension());
  pipeline_ = std::make_shared<RecorderPipeline>(file_, width, height, bitRate, frameRate_);
}

MP4Recorder::~MP4Recorder() = default;

// The picture is the canvas's, which the page draws into the film itself.
void MP4Recorder::CommitFrame(int, int, const PixelSource&, double timestamp) {
  if (finishing_) return;
  if (takeSlot(timestamp) < 0) return;  // the same slots as the native recorder's
  pipeline_->picture(timestamp);
}

// The microphone reaches the film inside the browser.
void MP4Recorder::CommitSamples(const float*, int, double) {}

FinishedRecording MP4Recorder::FinishWriting() {
  finishing_ = true;
  pipeline_->finish();
  return FinishedRecording(pipeline_);
}

RecorderStats MP4Recorder::stats() const {
  return pipeline_->stats();
}

}  // namespace engine
