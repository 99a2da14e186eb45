#pragma once

#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

// A template object: a function that builds a fresh copy under a parent. Layouts keep prefabs
// in fields; game code instantiates them.
using Prefab = std::function<GameObject&(GameObject& parent)>;

// Builds a copy of `prefab` under `parent` at `localPosition` with the parent's rotation; its
// components awake before this returns.
inline GameObject& Instantiate(const Prefab& prefab, Vector3 localPosition, GameObject& parent) {
  World::BuildScope scope(parent.world());
  GameObject& copy = prefab(parent);
  copy.rect().setLocalPosition(localPosition);
  copy.rect().localRotation = parent.rect().localRotation;
  return copy;
}

}  // namespace engine
