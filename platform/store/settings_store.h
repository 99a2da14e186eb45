#pragma once

#include <string>
#include <string_view>

namespace engine {

// The stored settings of a run, as services().store: ints and strings by key. Game code reads
// and writes them through PlayerPrefs.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // An absent key, or a key holding the other type, gives the caller's default.
  virtual int GetInt(std::string_view key, int def) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // False when the writes could not be made durable.
  virtual bool Save() = 0;

  // An empty store that keeps nothing: reads give the defaults, writes are dropped and Save()
  // returns false.
  static SettingsStore& none();
};

}  // namespace engine
