/*
 * Keeps the single settings value in a function-local static, so it is constructed on first use,
 * even from another file's static initialiser.
 */
#include "house/house_settings.h"

#include "platform/core/class_state.h"

namespace frente {
namespace {

HouseSettings& stored() {
  static HouseSettings settings;
  return settings;
}

const engine::ClassState resetSettings{[] { stored() = HouseSettings{}; }};

}  // namespace

const HouseSettings& HouseSettings::current() {
  return stored();
}

void HouseSettings::set(HouseSettings settings) {
  stored() = std::move(settings);
}

}  // namespace frente
