#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/media/camera.h"

namespace engine {
class RawImage;
class AspectRatioFitter;
}  // namespace engine

namespace frente {

// Shows the live camera picture on the round screen's background, upright, unmirrored and in
// the camera's aspect ratio.
class MobileCam : public engine::Component {
 public:
  bool camAvailable = false;
  std::shared_ptr<engine::CameraTexture> cameraTexture;
  engine::RawImage* background = nullptr;
  engine::AspectRatioFitter* fit = nullptr;
  bool frontFacing = true;
  int grabar = 0;

  void Start() override;
  void Update() override;
};

}  // namespace frente
