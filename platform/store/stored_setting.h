#pragma once

#include <string>
#include <string_view>

#include "platform/store/player_prefs.h"

namespace engine {

// A stored setting declared once, with its key, its type and what a read gives while the key is
// absent, so no reader repeats the default. Writers save right after their writes
// (PlayerPrefs::Save()).
struct IntSetting {
  std::string_view key;
  int fallback;

  int get() const { return PlayerPrefs::GetInt(key, fallback); }
  void set(int value) const { PlayerPrefs::SetInt(key, value); }
  bool stored() const { return PlayerPrefs::HasKey(key); }
  // The same setting for the one reader that reads an absent key differently.
  constexpr IntSetting readingAbsentAs(int other) const { return {key, other}; }
};

struct StringSetting {
  std::string_view key;
  std::string_view fallback;

  std::string get() const { return PlayerPrefs::GetString(key, fallback); }
  void set(std::string_view value) const { PlayerPrefs::SetString(key, value); }
  bool stored() const { return PlayerPrefs::HasKey(key); }
  constexpr StringSetting readingAbsentAs(std::string_view other) const { return {key, other}; }
};

}  // namespace engine
