#include "platform/ui/covering_view.h"

#include "platform/core/world.h"

namespace engine {

bool coveringViewShown(World& world) {
  bool shown = false;
  world.forEachActive([&](GameObject& o) { shown = shown || o.GetComponent<CoveringView>(); });
  return shown;
}

}  // namespace engine
