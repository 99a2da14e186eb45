/*
 * Uses a static pointer to let one object survive screen loads: the first to awake claims it, and
 * later ones destroy their own object.
 */
#include "shell/dontdestroy.h"

#include "platform/core/class_state.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace frente {

dontdestroy* dontdestroy::instance = nullptr;

namespace {
const engine::ClassState resetInstance{[] { dontdestroy::instance = nullptr; }};
}

void dontdestroy::Awake() {
  engine::World& world = gameObject().world();
  if (!instance)
    instance = this;
  else if (instance != this)
    world.Destroy(gameObject());
  world.DontDestroyOnLoad(gameObject());
}

void dontdestroy::OnDestroy() {
  // A destroyed duplicate must leave the pointer alone, as it still belongs to the survivor.
  if (instance == this) instance = nullptr;
}

}  // namespace frente
