/*
 * Forwards each call to the settings store found in services() at that moment and returns its
 * answer as it is. Nothing is cached here, so a store bound later is used from the next call on.
 */
#include "platform/store/player_prefs.h"

#include "platform/core/services.h"
#include "platform/store/settings_store.h"

namespace engine {

int PlayerPrefs::GetInt(std::string_view key, int def) {
  return services().store->GetInt(key, def);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  return services().store->GetString(key, def);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return services().store->HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  services().store->SetInt(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  services().store->SetString(key, value);
}

bool PlayerPrefs::Save() {
  return services().store->Save();
}

}  // namespace engine
