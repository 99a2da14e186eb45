/*
 * Keeps one process-wide settings object, created on first use; set() assigns into it, so
 * references from current() see the new values.
 */
#include "ads/ad_settings.h"

#include "platform/core/class_state.h"

namespace frente {
namespace {

AdSettings& stored() {
  static AdSettings settings;
  return settings;
}

const engine::ClassState resetSettings{[] { stored() = AdSettings{}; }};

}  // namespace

const AdSettings& AdSettings::current() {
  return stored();
}

void AdSettings::set(AdSettings settings) {
  stored() = std::move(settings);
}

}  // namespace frente
