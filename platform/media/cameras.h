#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/camera.h"

namespace engine {

// The device's cameras, as services().cameras.
class Cameras {
 public:
  virtual ~Cameras() = default;
  // In the platform's order.
  virtual std::vector<CameraDevice> devices() = 0;
  // A camera is likely to be opened soon (a filmed round is on its way): the platform may get
  // ready for it beside the game, so that listing and opening cameras then holds no frame up.
  virtual void prepare() {}
  // A stopped camera texture of a listed camera; null when there is no such camera.
  virtual std::shared_ptr<CameraTexture> open(const std::string& name, int requestedWidth,
                                              int requestedHeight) = 0;

  // A device without cameras: the list is empty.
  static Cameras& none();
};

}  // namespace engine
