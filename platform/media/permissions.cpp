/*
 * Remembers in two process-wide flags whether the microphone and the camera were asked for, which
 * is the same as granted here, until a reset clears both.
 */
#include "platform/media/permissions.h"

#include "platform/core/class_state.h"

namespace engine {
namespace {

bool microphone = false;
bool camera = false;
const ClassState resetPermissions{[] { Permissions::reset(); }};

}  // namespace

void Permissions::request(Permission p) {
  (p == Permission::Camera ? camera : microphone) = true;
}

bool Permissions::granted(Permission p) {
  return p == Permission::Camera ? camera : microphone;
}

void Permissions::reset() {
  microphone = camera = false;
}

}  // namespace engine
