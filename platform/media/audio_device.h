#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A microphone. Sample buffers are interleaved 32-bit floats, `frames` samples per channel;
// the callback runs on the device's own thread.
class AudioDevice {
 public:
  using SampleBuffer = std::function<void(const float* samples, int frames)>;

  virtual ~AudioDevice() = default;
  virtual std::string name() const = 0;
  virtual int sampleRate() const = 0;
  virtual int channelCount() const = 0;
  // False (and a log line) when the device could not be opened; the callback is then never
  // called.
  virtual bool StartRunning(SampleBuffer callback) = 0;
  virtual bool isRunning() const = 0;
  // Returns once the callback will not be called any more.
  virtual void StopRunning() = 0;
};

}  // namespace engine
