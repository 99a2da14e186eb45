/*
 * Keeps the menu's settings as one per-run value, read by reference and replaced whole.
 */
#include "shell/menu_settings.h"

#include "platform/core/run_value.h"

namespace frente {

const MenuSettings& MenuSettings::current() {
  return engine::runValue<MenuSettings>();
}

void MenuSettings::set(MenuSettings settings) {
  engine::runValue<MenuSettings>() = std::move(settings);
}

}  // namespace frente
