/*
 * Prepares the cameras when the component starts, provided the recording setting is exactly 1.
 */
#include "video/camera_warm_up.h"

#include "keys/stored_settings.h"
#include "platform/core/services.h"
#include "platform/media/cameras.h"

namespace frente {

void CameraWarmUp::Start() {
  if (keys::RecordVideo.get() == 1) engine::services().cameras->prepare();
}

}  // namespace frente
