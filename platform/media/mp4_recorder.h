#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RecorderPipeline;

// How a recorder came to its end, read on the main thread once isDone(); the routine that
// finishes a recording awaits it.
class FinishedRecording {
 public:
  explicit FinishedRecording(std::shared_ptr<RecorderPipeline> pipeline);
  bool isDone() const;
  // The finished file; empty when writing failed (the recorder has logged why and deleted what
  // it had written). Taking it hands the file over: the recorder no longer deletes it.
  std::optional<std::filesystem::path> takePath() const;

 private:
  std::shared_ptr<RecorderPipeline> pipeline_;
};

struct RecorderStats {
  int64_t framesCommitted = 0;  // one per 1/30 s slot the caller offered
  int64_t framesDropped = 0;    // offered while every frame buffer was still waiting
  int64_t framesEncoded = 0;
};

// Writes an MP4 file: H.264 (libx264, yuv420p) and AAC, muxed by libavformat. The file is named
// "recording_" + local date and time of creation ("yyyy_MM_dd_HH_mm_ss_fff") + ".mp4" in the
// data folder. Frames are copied on the caller's thread into a few reused buffers and scaled
// (libswscale) and encoded on the recorder's own thread; a frame that finds no free buffer is
// dropped rather than waited for, unless the recorder holds frames. The film is written under a
// temporary name and takes its own once finished. A recorder destroyed before its file was
// handed over stops and deletes the file.
class MP4Recorder {
 public:
  // `folder`: where the file goes; empty means the data folder.
  MP4Recorder(int width, int height, float frameRate, int sampleRate, int channelCount, int bitRate,
              int keyFrameInterval, std::filesystem::path folder = {});
  ~MP4Recorder();
  MP4Recorder(const MP4Recorder&) = delete;
  MP4Recorder& operator=(const MP4Recorder&) = delete;

  int frameWidth() const { return width_; }
  int frameHeight() const { return height_; }
  float frameRate() const { return frameRate_; }
  const std::filesystem::path& file() const { return file_; }

  // A picture's ARGB8888 rows and the bytes between them, or null when it cannot be read; the
  // rows stay valid while the call that asked for them lasts.
  using PixelSource = std::function<const uint8_t*(int& pitch)>;
  // Main thread. Offers a sourceWidth x sourceHeight picture for the frame at `timestamp`
  // seconds; it is read only when it opens a new frame slot and a buffer is free. A picture at
  // least twice the film's size is halved while it is copied (2x2 means), which halves the
  // bytes to keep and to scale.
  void CommitFrame(int sourceWidth, int sourceHeight, const PixelSource& pixels, double timestamp);
  // Any thread. Interleaved float samples, `frames` per channel, captured up to `timestamp`.
  void CommitSamples(const float* samples, int frames, double timestamp);
  // Ends the recording: no more frames or samples are taken, and the recorder's thread
  // finishes the file.
  FinishedRecording FinishWriting();

  RecorderStats stats() const;
  // Frames read but not yet encoded.
  int framesWaiting() const;
  // From now on a frame that finds every buffer waiting waits for the encoder instead of being
  // dropped: for runs with no wall clock to keep up with.
  void HoldFrames();

 private:
  // The frame slot a picture at `timestamp` opens, or -1 when its slot was offered already. A
  // hair of slack, so a clock that sums frame steps of exactly one slot never lands a rounding
  // error short of the next slot.
  int64_t takeSlot(double timestamp) {
    auto slot = static_cast<int64_t>(std::floor(timestamp * frameRate_ + 1e-6));
    if (slot <= lastSlot_) return -1;
    return lastSlot_ = slot;
  }

  int width_, height_;
  float frameRate_;
  std::filesystem::path file_;
  int64_t lastSlot_ = -1;
  bool finishing_ = false;
  std::shared_ptr<RecorderPipeline> pipeline_;
};

// Whether `name` is a film's name as the recorder gives them ("recording_....mp4").
inline bool isRecordingFileName(std::string_view name) {
  return name.starts_with("recording_") && name.ends_with(".mp4");
}

// The x264 preset and settings the recorder encodes with.
extern const char* const kRecorderPreset;
extern const char* const kRecorderX264Params;

}  // namespace engine
