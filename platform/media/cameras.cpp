/*
 * One static object, built on the first none() call, answers for a device without cameras: open()
 * gives null.
 */
#include "platform/media/cameras.h"

namespace engine {

Cameras& Cameras::none() {
  struct NoCameras final : Cameras {
    std::vector<CameraDevice> devices() override { return {}; }
    std::shared_ptr<CameraTexture> open(const std::string&, int, int) override { return nullptr; }
  };
  static NoCameras none;
  return none;
}

}  // namespace engine
