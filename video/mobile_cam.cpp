/*
 * Opens the first camera facing the wanted way, provided recording is switched on, then refits its
 * picture every frame. Start sets camAvailable last, so Update touches cameraTexture only after it
 * was opened.
 */
#include "video/mobile_cam.h"

#include "keys/stored_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/device/device_info.h"
#include "platform/media/cameras.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/raw_image.h"

namespace frente {

void MobileCam::Start() {
  grabar = keys::RecordVideo.get();
  if (grabar != 1) return;
  engine::Cameras& cameras = *engine::services().cameras;
  const engine::DeviceInfo& device = *engine::services().device;
  for (const engine::CameraDevice& camera : cameras.devices()) {
    if (camera.isFrontFacing != frontFacing) continue;
    cameraTexture = cameras.open(camera.name, device.screenWidth, device.screenHeight);
    break;
  }
  if (!cameraTexture) return;
  cameraTexture->Play();
  if (background) background->texture = cameraTexture;
  camAvailable = true;
}

void MobileCam::Update() {
  if (grabar != 1 || !camAvailable) return;
  int width = cameraTexture->width(), height = cameraTexture->height();
  // The division waits for a non-zero height; a 1280 x 720 picture gives about 1.78.
  if (fit && height > 0) fit->aspectRatio = static_cast<float>(width) / static_cast<float>(height);
  if (!background) return;
  engine::RectTransform& rect = background->rectTransform();
  // Shape, flip and rotation are reapplied each frame, so a change in what the camera reports
  // shows at once.
  rect.localScale = {1, cameraTexture->videoVerticallyMirrored() ? -1.f : 1.f, 1};
  rect.localRotation = static_cast<float>(-cameraTexture->videoRotationAngle());
}

}  // namespace frente
