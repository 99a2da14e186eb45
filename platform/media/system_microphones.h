#pragma once

#include "platform/device/media_device_settings.h"
#include "platform/media/microphones.h"

namespace engine {

// The microphone of this machine (the first SDL capture device) in the window; a tone headless
// or when --device microphone=tone asks for it; none with microphone=none.
class SystemMicrophones final : public Microphones {
 public:
  SystemMicrophones(const MediaDeviceSettings& settings, bool headless);
  std::vector<std::shared_ptr<AudioDevice>> devices() override;

 private:
  MediaDeviceSettings::Microphone kind_;
  bool machine_;
};

}  // namespace engine
