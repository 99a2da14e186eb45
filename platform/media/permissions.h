#pragma once

namespace engine {

// Camera and microphone permission requests. The desktop has no permission dialog: a request
// is granted at once. Nothing waits for the answer.
enum class Permission { Microphone, Camera };

class Permissions {
 public:
  static void request(Permission permission);
  static bool granted(Permission permission);
  static void reset();
};

}  // namespace engine
