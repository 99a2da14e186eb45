#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The device id of this installation, as a phone's "android_id": 16 random hexadecimal digits,
// made at the first call and kept in the file "device_id" of the data folder, so it stays the
// same for every later launch and changes only when the game's data is cleared. A file that
// holds anything else is replaced by a new id (with a log line). Throws std::runtime_error when
// the id cannot be kept in the folder.
std::string installationDeviceId(const std::filesystem::path& dataFolder);

}  // namespace engine
