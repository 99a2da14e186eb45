// The page has no film encoder yet: its recorders stay unbound, so the round screen finds no
// recorder, as on a phone without one, and none of these objects is ever made. What the game's
// code calls on them still has to exist.
#include "platform/media/mp4_recorder.h"

namespace engine {

MP4Recorder::~MP4Recorder() = default;
void MP4Recorder::CommitFrame(int, int, const PixelSource&, double) {}
void MP4Recorder::CommitSamples(const float*, int, double) {}
FinishedRecording MP4Recorder::FinishWriting() {
  return FinishedRecording(nullptr);
}

FinishedRecording::FinishedRecording(std::shared_ptr<RecorderPipeline> pipeline)
    : pipeline_(std::move(pipeline)) {}
bool FinishedRecording::isDone() const {
  return true;
}
std::optional<std::filesystem::path> FinishedRecording::takePath() const {
  return std::nullopt;
}

}  // namespace engine
