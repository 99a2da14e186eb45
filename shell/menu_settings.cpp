#include "shell/menu_settings.h"

#include "platform/core/class_state.h"

namespace frente {
namespace {

MenuSettings& stored() {
  static MenuSettings settings;
  return settings;
}

const engine::ClassState resetSettings{[] { stored() = MenuSettings{}; }};

}  // namespace

const MenuSettings& MenuSettings::current() {
  return stored();
}

void MenuSettings::set(MenuSettings settings) {
  stored() = std::move(settings);
}

}  // namespace frente
