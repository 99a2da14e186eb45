#pragma once

#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/device/media_device_settings.h"
#include "platform/media/cameras.h"

namespace engine {

// The cameras of this machine: its V4L2 cameras (each counts as front-facing, as a webcam faces
// its user), or cameras made in software from FFmpeg's test picture when --device asks for them,
// when running headless, or when the machine has none.
class SystemCameras final : public Cameras {
 public:
  SystemCameras(const MediaDeviceSettings& settings, bool headless);
  // Opens FFmpeg's libraries and finds the cameras on a thread of their own.
  void prepare() override;
  std::vector<CameraDevice> devices() override;
  std::shared_ptr<CameraTexture> open(const std::string& name, int requestedWidth,
                                      int requestedHeight) override;

  // The lavfi graph of a software camera: FFmpeg's moving test picture of the camera's size,
  // turned and flipped as below.
  static std::string testPicture(const MediaDeviceSettings& settings);
  // `source` (an upright lavfi picture) as a camera that reports this rotation and mirroring
  // delivers it: turned the other way, then flipped upside down. For a quarter turn the source
  // must have the camera's height and width swapped.
  static std::string turnedPicture(std::string source, const MediaDeviceSettings& settings);

 private:
  void find();
  void addSoftwareCameras();
  void waitForListing();

  MediaDeviceSettings settings_;
  bool listMachine_;  // the machine's V4L2 cameras, or only cameras made in software
  bool listed_ = false;
  std::vector<CameraDevice> devices_;
  std::map<std::string, CameraFeed> feeds_;
  // The cameras found after prepare(); last, so that going waits for it before what it fills
  // goes.
  std::future<void> listing_;
};

}  // namespace engine
