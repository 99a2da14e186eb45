#pragma once

#include <SDL.h>

#include <atomic>

#include "platform/media/audio_device.h"

namespace engine {

// An SDL capture device (the desktop's microphone), in 32-bit float samples at the rate and
// channel count the device prefers.
class SdlMicrophone final : public AudioDevice {
 public:
  SdlMicrophone(std::string name, int sampleRate, int channels);
  ~SdlMicrophone() override;
  std::string name() const override { return name_; }
  int sampleRate() const override { return sampleRate_; }
  int channelCount() const override { return channels_; }
  bool StartRunning(SampleBuffer callback) override;
  bool isRunning() const override { return device_ != 0; }
  void StopRunning() override;

  // The first capture device SDL lists; null when there is none.
  static std::shared_ptr<SdlMicrophone> first();

 private:
  static void deliver(void* self, Uint8* stream, int length);

  std::string name_;
  int sampleRate_, channels_;
  SDL_AudioDeviceID device_ = 0;
  SampleBuffer callback_;
};

}  // namespace engine
