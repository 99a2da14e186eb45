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
// Nothing here throws or crashes on a bad file, and nothing the player saved is thrown away:
// - a damaged file is moved aside under a name of its own ("<file>.broken", then
//   "<file>.broken.2", ...; never over an earlier one) and the store starts empty;
// - a file that can be read but not written is used read-only for the run: its values are read,
//   writes last for the run, and every Save() with something to save logs one line and fails;
// - one bad row (a value that is neither a 32-bit int nor a text) costs only that key, which
//   reads as its default; the row stays in the file until the key is written again;
// - a file that cannot be opened at all (no folder, no permission, locked) is left alone and the
//   store keeps its values in memory for this run; Save() returns false.
// Each of these logs one line when the store opens.
class PrefsStore final : public SettingsStore {
 public:
  struct Entry {
    std::string key;
    bool isInt = false;
    int intValue = 0;  // set when isInt
    std::string text;  // set when !isInt
  };

  // ReadOnly only looks: it never creates, moves or writes anything (for listing the store). The
  // journal of a save cut short is played back on a copy, so the values read are the last
  // whole save and the file stays as it was.
  enum class Access { ReadWrite, ReadOnly };

  explicit PrefsStore(std::filesystem::path file, Access access = Access::ReadWrite);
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
  // True when the values were read from the file (also when it can only be read).
  bool fromFile() const { return db_ != nullptr; }
  bool readOnly() const { return readOnly_; }

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  using Value = std::variant<int, std::string>;

  void open();
  void connect(const std::filesystem::path& file, int flags);
  void connectToCopy();
  // The largest store and journal a reader copies.
  static constexpr size_t kMaxCopyBytes = 64u << 20;
  bool moveAside(const std::string& damage);
  void set(std::string_view key, Value value);

  std::filesystem::path file_;
  Access access_;
  bool readOnly_ = false;
  std::unique_ptr<sqlite3, CloseDatabase> db_;  // null while running in memory only
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> unsaved_;
};

}  // namespace engine
