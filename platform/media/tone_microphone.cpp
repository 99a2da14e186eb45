/*
 * Produces a sine tone on a thread of its own, paced by the media clock. StartRunning() launches
 * run(), which waits until a buffer is due, fills it and calls the callback; StopRunning() raises
 * the flag that the loop and its wait both watch, then joins the thread.
 */
#include "platform/media/tone_microphone.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/media/media_clock.h"

namespace engine {
namespace {

constexpr int kBufferFrames = 1024;
constexpr double kPitch = 440;
constexpr float kLoudness = 0.1f;

}  // namespace

ToneMicrophone::~ToneMicrophone() {
  StopRunning();
}

bool ToneMicrophone::StartRunning(SampleBuffer callback) {
  // Must precede the reset of stop_, or an old thread could miss its signal; assigning over a
  // joinable std::thread would also end the program.
  StopRunning();
  stop_.store(false);
  running_.store(true);
  thread_ = std::thread([this, callback = std::move(callback)] { run(callback); });
  return true;
}

void ToneMicrophone::StopRunning() {
  stop_.store(true);
  // After the join no further callback comes. The callback itself must not call this, as its
  // thread would be joining itself.
  if (thread_.joinable()) thread_.join();
  running_.store(false);
}

void ToneMicrophone::run(SampleBuffer callback) {
  std::vector<float> buffer(kBufferFrames);
  const double start = MediaClock::now();
  int64_t produced = 0;
  while (!stop_.load()) {
    // Due times count from `start`, so delays do not add up: the first buffer is due after
    // 1024/44100 s, about 23 ms, the second after about 46 ms.
    MediaClock::waitUntil(start + static_cast<double>(produced + kBufferFrames) / sampleRate(),
                          stop_);
    if (stop_.load()) break;
    for (int i = 0; i < kBufferFrames; ++i) {
      // Time runs on across buffers, which keeps the wave free of jumps where they meet.
      double t = static_cast<double>(produced + i) / sampleRate();
      buffer[i] = kLoudness * static_cast<float>(std::sin(2 * std::numbers::pi * kPitch * t));
    }
    produced += kBufferFrames;
    callback(buffer.data(), kBufferFrames);
  }
}

}  // namespace engine
