#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ui/texture_source.h"

namespace engine {

// A camera of the device, as the platform lists it.
struct CameraDevice {
  std::string name;
  bool isFrontFacing = false;
};

// Where a camera's pictures come from: an FFmpeg input (a V4L2 device, or the lavfi test
// source for a camera made in software) and how the picture is held.
struct CameraFeed {
  std::string format;  // libavdevice input format: "video4linux2", "lavfi"
  std::string url;     // device path or filter graph
  int requestedWidth = 0, requestedHeight = 0;
  bool askSize = false;   // pass the requested size to the device
  int rotation = 0;       // clockwise degrees that bring the picture upright
  bool mirrored = false;  // the picture arrives upside down
  bool paced = false;     // release frames on the media clock (a source that does not wait)
};

// The running picture of one camera, captured on its own thread. Until the first picture
// arrives its size is the requested one.
class CameraTexture : public TextureSource {
 public:
  CameraTexture(std::string deviceName, CameraFeed feed)
      : deviceName_(std::move(deviceName)),
        feed_(std::move(feed)),
        width_(feed_.requestedWidth),
        height_(feed_.requestedHeight) {}
  ~CameraTexture() override { Stop(); }
  CameraTexture(const CameraTexture&) = delete;
  CameraTexture& operator=(const CameraTexture&) = delete;

  const std::string& deviceName() const { return deviceName_; }
  void Play();
  void Stop();
  // Main thread. False once stopped, or after the camera failed (logged once).
  bool isPlaying();
  // Main thread (a failure is logged from here too).
  int width();
  int height();
  int videoRotationAngle() const { return feed_.rotation; }
  bool videoVerticallyMirrored() const { return feed_.mirrored; }
  // Pictures delivered since Play().
  uint64_t frameCount();

  void readIfNewer(uint64_t& serial, const Upload& upload) override;
  // Pictures are converted to ARGB with full alpha.
  bool opaque() const override { return true; }

 private:
  void capture();
  std::string captureFrames();
  void publish(std::vector<uint32_t>& picture, int width, int height);
  // Capture thread: the next picture, decoded, is due at `due` on the media clock.
  void holdNext(double due);
  void reportFailure();

  std::string deviceName_;
  CameraFeed feed_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  // On the frame clock a paced picture is the one due at the frame's time, whatever the
  // machine's load: the main thread waits until the capture thread has published every picture
  // due by then, that is until the one it holds next is due later.
  bool repeatable_ = false;
  double playedAt_ = 0;
  double nextDue_ = 0;  // when the picture the capture thread holds next is due
  std::condition_variable published_;
  std::vector<uint32_t> picture_;
  int width_, height_;
  uint64_t serial_ = 0;
  bool running_ = false;
  std::string failure_;  // set by the capture thread, logged on the main thread
  bool failureLogged_ = false;
};

}  // namespace engine
