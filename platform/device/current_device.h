#pragma once

#include "platform/device/device_info.h"

namespace engine {

// The device of the running app, as read at launch (with --device overrides) and updated with
// the real screen size once the window exists.
class Device {
 public:
  static const DeviceInfo& info() { return info_; }
  static void set(DeviceInfo info) { info_ = std::move(info); }

 private:
  static inline DeviceInfo info_{};
};

}  // namespace engine
