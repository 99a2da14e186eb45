#pragma once

#include <memory>
#include <vector>

#include "platform/media/audio_device.h"

namespace engine {

// The device's audio inputs, as services().microphones.
class Microphones {
 public:
  virtual ~Microphones() = default;
  virtual std::vector<std::shared_ptr<AudioDevice>> devices() = 0;

  // A device without a microphone: the list is empty.
  static Microphones& none();
};

// The rate the game's sound is played at.
inline constexpr int kAudioOutputSampleRate = 44100;

}  // namespace engine
