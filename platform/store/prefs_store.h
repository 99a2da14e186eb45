#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/settings_store.h"

struct sqlite3;

namespace engine {

// The game's stored settings: 32-bit ints and UTF-8 strings by key, kept in one SQLite file.
// Reads and writes go through an in-memory copy, so a write is visible at once; Save() commits
// every write since the last save in one transaction and is durable when it returns.
//
// Nothing here throws or crashes on a bad file: a damaged or unreadable file is moved aside to
// "<file>.broken" and the store starts empty; if no file can be used at all the store keeps its
// values in memory for this run, and Save() returns false. Each of these logs one line.
class PrefsStore final : public SettingsStore {
 public:
  struct Entry {
    std::string key;
    bool isInt = false;
    int intValue = 0;  // set when isInt
    std::string text;  // set when !isInt
  };

  explicit PrefsStore(std::filesystem::path file);
  ~PrefsStore() override;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(std::string_view key, int def) const override;
  std::string GetString(std::string_view key, std::string_view def) const override;
  bool HasKey(std::string_view key) const override;

  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;

  // False (with one log line) when the writes could not be made durable; they stay pending and
  // the next Save() tries again. Always false while the store runs in memory only.
  bool Save() override;

  // Every stored setting, sorted by key.
  std::vector<Entry> entries() const;

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  using Value = std::variant<int, std::string>;

  void open();
  void connect();
  bool moveAside(const std::string& damage);
  void set(std::string_view key, Value value);

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;  // null while running in memory only
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> unsaved_;
};

}  // namespace engine
