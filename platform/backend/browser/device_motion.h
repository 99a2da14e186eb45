#pragma once

namespace engine {

// The phone's motion sensor in the page: the gravity in the browser's devicemotion events
// (accelerationIncludingGravity) becomes the game's gravity vector while this lives.
class DeviceMotion {
 public:
  DeviceMotion();
  ~DeviceMotion();
  DeviceMotion(const DeviceMotion&) = delete;
  DeviceMotion& operator=(const DeviceMotion&) = delete;
};

}  // namespace engine
