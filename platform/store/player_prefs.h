#pragma once

#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

// How game code reaches the stored settings of the current app run. The run binds its store at
// start and unbinds it (nullptr) before the store goes away. Unbound, it acts as an empty store
// that keeps nothing: reads give the defaults, writes are dropped and Save() returns false.
class PlayerPrefs {
 public:
  static void bind(PrefsStore* store);

  static int GetInt(std::string_view key, int def);
  static std::string GetString(std::string_view key, std::string_view def);
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static bool Save();

 private:
  static PrefsStore* store_;
};

}  // namespace engine
