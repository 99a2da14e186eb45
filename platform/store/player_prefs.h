#pragma once

#include <string>
#include <string_view>

namespace engine {

// How game code reaches the stored settings of the running app: services().store, by the
// names the game code uses. With no store bound, reads give the defaults, writes are dropped
// and Save() returns false.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int def);
  static std::string GetString(std::string_view key, std::string_view def);
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static bool Save();
};

}  // namespace engine
