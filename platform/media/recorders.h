#pragma once

#include <memory>

#include "platform/media/mp4_recorder.h"

namespace engine {

// Makes the MP4 recorders of round films, as services().recorders.
class Recorders {
 public:
  virtual ~Recorders() = default;
  // Null when this device cannot record.
  virtual std::unique_ptr<MP4Recorder> create(int width, int height, float frameRate,
                                              int sampleRate, int channelCount, int bitRate,
                                              int keyFrameInterval) = 0;

  // A device that cannot record.
  static Recorders& none();
};

// Recorders writing into the data folder. `holdFrames`: the game has no wall clock to keep up
// with (a headless run on the frame clock), so its frames wait for the encoder and every one
// is filmed.
class Mp4Recorders final : public Recorders {
 public:
  explicit Mp4Recorders(bool holdFrames = false) : holdFrames_(holdFrames) {}
  std::unique_ptr<MP4Recorder> create(int width, int height, float frameRate, int sampleRate,
                                      int channelCount, int bitRate,
                                      int keyFrameInterval) override {
    auto recorder = std::make_unique<MP4Recorder>(width, height, frameRate, sampleRate,
                                                  channelCount, bitRate, keyFrameInterval);
    if (holdFrames_) recorder->HoldFrames();
    return recorder;
  }

 private:
  bool holdFrames_;
};

}  // namespace engine
