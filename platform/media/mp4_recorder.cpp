/*
 * Takes pictures and sound from the game and passes them to a RecorderPipeline, which does the
 * writing. CommitFrame picks the frame slot, copies the picture into one of the pipeline's buffers
 * and queues it. FinishWriting closes the intake and returns a handle on the same pipeline for
 * polling the result.
 */
#include "platform/media/mp4_recorder.h"

#include <cstring>

#include "platform/core/services.h"
#include "platform/device/device_info.h"
#include "platform/media/halve_picture.h"
#include "platform/media/recorder_pipeline.h"
#include "platform/media/recording_file.h"

namespace engine {
namespace fs = std::filesystem;

FinishedRecording::FinishedRecording(std::shared_ptr<RecorderPipeline> pipeline)
    : pipeline_(std::move(pipeline)) {}

bool FinishedRecording::isDone() const {
  return pipeline_->done();
}

std::optional<fs::path> FinishedRecording::takePath() const {
  return pipeline_->claimFile();
}

MP4Recorder::MP4Recorder(int width, int height, float frameRate, int sampleRate, int channelCount,
                         int bitRate, int keyFrameInterval, fs::path folder)
    : width_(width), height_(height), frameRate_(frameRate > 0 ? frameRate : 30) {
  if (folder.empty()) folder = services().device->persistentDataPath;
  file_ = recordingFile(folder, "mp4");
  RecordingFormat format{width,        height,  frameRate_,      sampleRate,
                         channelCount, bitRate, keyFrameInterval};
  pipeline_ = std::make_shared<RecorderPipeline>(format, file_);
}

MP4Recorder::~MP4Recorder() = default;

void MP4Recorder::CommitFrame(int sourceWidth, int sourceHeight, const PixelSource& pixels,
                              double timestamp) {
  pipeline_->reportFailure();
  if (finishing_ || sourceWidth <= 0 || sourceHeight <= 0) return;
  // The slot is used up before a buffer is asked for, so a dropped frame's slot is not offered
  // again.
  int64_t slot = takeSlot(timestamp);
  if (slot < 0) return;
  // For a 960x540 film a 1920x1080 picture is halved, but 1900x1080 is not, as 950 falls short of
  // 960.
  bool halve = sourceWidth / 2 >= width_ && sourceHeight / 2 >= height_;
  int width = halve ? sourceWidth / 2 : sourceWidth;
  int height = halve ? sourceHeight / 2 : sourceHeight;
  auto frame = pipeline_->takeFreeBuffer(width, height);
  if (!frame) return;
  frame->slot = slot;
  int pitch = 0;
  const uint8_t* rows = pixels(pitch);
  if (!rows) {
    // An unread picture returns its buffer, which would otherwise be lost for reuse.
    pipeline_->giveBack(std::move(frame));
    return;
  }
  if (halve) {
    halvePicture(rows, pitch, frame->pixels.data(), frame->pitch, width, height);
  } else {
    // Copied row by row because source and buffer may have different pitches.
    for (int y = 0; y < height; ++y)
      std::memcpy(frame->pixels.data() + static_cast<size_t>(y) * frame->pitch,
                  rows + static_cast<size_t>(y) * pitch, static_cast<size_t>(width) * 4);
  }
  pipeline_->queue(std::move(frame));
}

void MP4Recorder::CommitSamples(const float* samples, int frames, double timestamp) {
  pipeline_->queueSamples(samples, frames, timestamp);
}

FinishedRecording MP4Recorder::FinishWriting() {
  finishing_ = true;
  pipeline_->finish();
  // The handle shares ownership, so the pipeline outlives this recorder if the handle is still
  // held.
  return FinishedRecording(pipeline_);
}

RecorderStats MP4Recorder::stats() const {
  return pipeline_->stats();
}

int MP4Recorder::framesWaiting() const {
  return pipeline_->framesWaiting();
}

void MP4Recorder::HoldFrames() {
  pipeline_->holdFrames();
}

}  // namespace engine
