/*
 * Answers the game's platform questions from the DeviceInfo in services(), which must be set
 * before either call because both dereference it.
 */
#include "platform/device/host_platform.h"

#include <stdexcept>

#include "platform/core/services.h"
#include "platform/device/device_id.h"
#include "platform/device/device_info.h"

namespace engine::host {

Locale defaultLocale() {
  const DeviceInfo& device = *services().device;
  return {device.localeLanguage, device.localeCountry};
}

std::string secureSetting(std::string_view name) {
  if (name != "android_id") {
    throw std::runtime_error("no secure setting named " + std::string(name));
  }
  const DeviceInfo& device = *services().device;
  // A given android_id wins; the id derived from the persistent data path is only the fallback.
  if (device.androidId) return *device.androidId;
  return installationDeviceId(device.persistentDataPath);
}

}  // namespace engine::host
