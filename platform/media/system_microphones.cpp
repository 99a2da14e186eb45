/*
 * Picks the microphone to list: the machine's own through SDL, the software tone, or none.
 */
#include "platform/media/system_microphones.h"

#include "platform/media/sdl_microphone.h"
#include "platform/media/tone_microphone.h"

namespace engine {

// The tone as default matters only headless; in the window an unset choice sets machine_, and
// kind_ is not read.
SystemMicrophones::SystemMicrophones(const MediaDeviceSettings& settings, bool headless)
    : kind_(settings.microphone.value_or(MediaDeviceSettings::Microphone::Tone)),
      machine_(!settings.microphone && !headless) {}

// Looks anew and makes a new object on each call, so devices from two calls run independently.
std::vector<std::shared_ptr<AudioDevice>> SystemMicrophones::devices() {
  if (machine_) {
    if (auto mic = SdlMicrophone::first()) return {mic};
    return {};
  }
  if (kind_ == MediaDeviceSettings::Microphone::Tone) return {std::make_shared<ToneMicrophone>()};
  return {};
}

}  // namespace engine
