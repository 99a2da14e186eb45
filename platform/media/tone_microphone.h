#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/media/audio_device.h"

namespace engine {

// A microphone made in software: a soft 440 Hz tone in buffers of 1024 samples, each handed
// over when the media clock has passed its end, on the microphone's own thread.
class ToneMicrophone final : public AudioDevice {
 public:
  ~ToneMicrophone() override;
  std::string name() const override { return "Tone"; }
  int sampleRate() const override { return 44100; }
  int channelCount() const override { return 1; }
  bool StartRunning(SampleBuffer callback) override;
  bool isRunning() const override { return running_.load(); }
  void StopRunning() override;

 private:
  void run(SampleBuffer callback);

  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
};

}  // namespace engine
