#include "platform/store/player_prefs.h"

#include "platform/store/prefs_store.h"

namespace engine {

PrefsStore* PlayerPrefs::store_ = nullptr;

void PlayerPrefs::bind(PrefsStore* store) {
  store_ = store;
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
  return store_ ? store_->GetInt(key, def) : def;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  return store_ ? store_->GetString(key, def) : std::string(def);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return store_ && store_->HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (store_) store_->SetInt(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (store_) store_->SetString(key, value);
}

bool PlayerPrefs::Save() {
  return store_ && store_->Save();
}

}  // namespace engine
