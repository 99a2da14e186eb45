#pragma once

#include <optional>
#include <vector>

namespace engine {

// Which cameras and microphone the game sees, from --device cameras=front,rear|none,
// camera_size=WxH, camera_rotation=0|90|180|270, camera_mirrored=0|1, camera_fails_after=S and
// microphone=none|tone. Left empty: the machine's own devices in the window (V4L2 cameras,
// the first SDL capture device), one front camera and a tone headless.
struct MediaDeviceSettings {
  std::optional<std::vector<bool>> cameras;  // front-facing flag of each camera made in software
  int cameraWidth = 640, cameraHeight = 480;
  int cameraRotation = 0;
  bool cameraMirrored = false;
  double cameraFailsAfter = 0;  // seconds after it starts; 0 = never
  enum class Microphone { None, Tone };
  std::optional<Microphone> microphone;
};

}  // namespace engine
