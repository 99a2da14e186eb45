#include "platform/ui/covering_view.h"

#include "platform/core/world.h"

namespace engine {
namespace {

bool holdsOne(const GameObject& o) {
  if (!o.activeSelf() || o.destroyed()) return false;
  if (o.GetComponent<CoveringView>()) return true;
  for (const auto& child : o.children())
    if (holdsOne(*child)) return true;
  return false;
}

}  // namespace

bool coveringViewShown(World& world) {
  // They lie over every screen, so they are among what survives screen loads: the screen's own
  // tree, walked for every filmed frame, is left alone.
  return holdsOne(world.persistentRoot());
}

}  // namespace engine
