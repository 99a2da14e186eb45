#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/media_device_settings.h"

namespace engine {

// The camera and microphone keys of --device: cameras, camera_size, camera_rotation,
// camera_mirrored, camera_fails_after, microphone. Empty when `key` is none of them; otherwise
// what applying `value` gave: no message when it worked, else the message naming the key
// (`settings` unchanged).
std::optional<std::optional<std::string>> applyMediaDeviceOverride(MediaDeviceSettings& settings,
                                                                   std::string_view key,
                                                                   std::string_view value);

inline constexpr std::string_view kMediaDeviceKeys =
    "cameras, camera_size, camera_rotation, camera_mirrored, camera_fails_after, microphone";

}  // namespace engine
