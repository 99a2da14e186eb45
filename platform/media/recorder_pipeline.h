#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/mp4_recorder.h"

namespace engine {

class Mp4Writer;

struct RecordingFormat {
  int width = 0, height = 0;
  float frameRate = 30;
  int sampleRate = 44100, channelCount = 2;
  int bitRate = 0;
  int keyFrameInterval = 3;  // seconds
};

// The recorder's shared state and its thread: frame buffers going round between the caller
// and the encoder, audio waiting to be encoded, and how the file ended.
class RecorderPipeline {
 public:
  RecorderPipeline(RecordingFormat format, std::filesystem::path file);
  ~RecorderPipeline();  // an unfinished or unclaimed file is deleted

  struct RawFrame {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, pitch = 0;
    int64_t slot = 0;
  };
  // Main thread: a free buffer for a width x height picture, or null (the frame is dropped).
  // Holding, it waits for the encoder to free one rather than drop the frame.
  std::unique_ptr<RawFrame> takeFreeBuffer(int width, int height);
  void holdFrames() { holding_ = true; }
  void queue(std::unique_ptr<RawFrame> frame);
  void giveBack(std::unique_ptr<RawFrame> frame);
  void queueSamples(const float* samples, int frames, double timestamp);
  void finish();

  bool done() const { return done_.load(std::memory_order_acquire); }
  // Main thread, once done(): the file, or empty after a failure.
  std::optional<std::filesystem::path> claimFile();
  // Main thread: writes the failure to the log the first time it is seen.
  void reportFailure();
  RecorderStats stats() const;
  int framesWaiting() const;

 private:
  struct AudioChunk {
    std::vector<float> samples;
    int frames;
    double timestamp;
  };
  void run();
  bool step(Mp4Writer& writer, std::unique_lock<std::mutex>& lock);
  // With the lock held: the first failure stays; nothing more is encoded.
  void failLocked(std::string why);

  RecordingFormat format_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable freed_;  // a buffer came back, or the recording failed
  std::vector<std::unique_ptr<RawFrame>> free_;
  std::deque<std::unique_ptr<RawFrame>> frames_;
  std::deque<AudioChunk> audio_;
  size_t audioFramesQueued_ = 0;
  int buffersMade_ = 0;
  bool finishing_ = false;
  bool holding_ = false;
  std::atomic<bool> abort_{false};
  std::atomic<bool> done_{false};
  std::string failure_;
  bool failureReported_ = false;
  bool claimed_ = false;
  RecorderStats stats_;
  std::thread thread_;
};

}  // namespace engine
