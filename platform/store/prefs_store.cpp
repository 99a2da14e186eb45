/*
 * Holds the settings in memory and keeps them in an SQLite file. Construction opens the file,
 * checks it and loads all usable rows into values_; after that, reads and writes touch only memory
 * until Save() writes the changed keys in one transaction. A damaged or foreign file is moved
 * aside and replaced by a new one, while other failures leave the file alone and db_ null, so the
 * settings last only for the run. SQL errors travel as SqlError from the helpers to open() or
 * Save(), which turn them into log lines.
 */
#include "platform/store/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/whole_file.h"

namespace engine {
namespace {

// Marks a settings file as ours ("FRNT"), so a foreign database is never taken for one.
constexpr int kApplicationId = 0x46524E54;
// checkSchema() accepts exactly this number. Raising it without a migration makes open() treat
// existing files as not ours and move them aside.
constexpr int kSchemaVersion = 1;
// Another process (the `frente prefs` listing) may hold the file for a moment.
constexpr int kBusyTimeoutMs = 2000;

class SqlError : public std::runtime_error {
 public:
  SqlError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
  // SQLite keeps the primary code in the low byte of an extended one: SQLITE_READONLY_ROLLBACK is
  // 776, and 776 & 0xff is 8, SQLITE_READONLY.
  int primaryCode() const { return code_ & 0xff; }

 private:
  int code_;
};

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Call it before any other call on the connection: sqlite3_errmsg describes the latest one. The
// exception copies the text.
[[noreturn]] void fail(sqlite3* db, int rc) {
  throw SqlError(sqlite3_errmsg(db), rc);
}

Statement prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  // The length is passed, so the view need not end in a null character. Only the first statement
  // in the text is compiled; the rest would be ignored.
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) fail(db, rc);
  return statement;
}

// True while rows come.
bool step(sqlite3* db, sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) fail(db, rc);
  return false;
}

void exec(sqlite3* db, std::string_view sql) {
  Statement statement = prepare(db, sql);
  while (step(db, statement.get())) {
  }
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  // A null pointer means SQL NULL and gives an empty string. The length is asked for after the
  // text, as SQLite advises, and keeps texts with embedded null characters whole.
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

int queryInt(sqlite3* db, std::string_view sql) {
  Statement statement = prepare(db, sql);
  if (!step(db, statement.get())) throw SqlError(std::string(sql) + " gave no row", SQLITE_ERROR);
  return sqlite3_column_int(statement.get(), 0);
}

void checkIntegrity(sqlite3* db) {
  // Stops at the first problem found; a sound file gives the single row "ok".
  Statement check = prepare(db, "PRAGMA quick_check(1)");
  std::string verdict = step(db, check.get()) ? columnText(check.get(), 0) : "no verdict";
  if (verdict != "ok") throw SqlError("integrity check: " + verdict, SQLITE_CORRUPT);
}

void createSchema(sqlite3* db) {
  // The value column has no declared type, so SQLite stores an int as an integer and a text as a
  // text without converting. connect() relies on that to tell them apart. The table and both marks
  // are written inside its transaction, so they appear together or not at all.
  exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  exec(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
  exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

void checkSchema(sqlite3* db) {
  if (queryInt(db, "PRAGMA application_id") != kApplicationId ||
      queryInt(db, "PRAGMA user_version") != kSchemaVersion) {
    // The code is chosen so that damage() counts a foreign database as a file to move aside.
    throw SqlError("not a settings file of this game", SQLITE_NOTADB);
  }
}

// SQLITE_STATIC means SQLite does not copy the text, so the value must stay unchanged until the
// statement has been stepped.
void bindValue(sqlite3* db, sqlite3_stmt* statement, int index,
               const std::variant<int, std::string>& value) {
  int rc =
      std::holds_alternative<int>(value)
          ? sqlite3_bind_int(statement, index, std::get<int>(value))
          : sqlite3_bind_text(statement, index, std::get<std::string>(value).data(),
                              static_cast<int>(std::get<std::string>(value).size()), SQLITE_STATIC);
  if (rc != SQLITE_OK) fail(db, rc);
}

}  // namespace

void PrefsStore::CloseDatabase::operator()(sqlite3* db) const {
  // Unlike sqlite3_close, this accepts a connection with statements still open and frees it once
  // they are finalized.
  sqlite3_close_v2(db);
}

PrefsStore::PrefsStore(std::filesystem::path file, Access access)
    : file_(std::move(file)), access_(access) {
  // Absolute, so SQLite never reads the name as a "file:" URI.
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file_, error);
  if (!error) file_ = absolute;
  open();
}

PrefsStore::~PrefsStore() = default;

namespace {

// Only these mean the file itself is damaged or not ours; anything else (no permission, no
// space, locked) is a reason to leave the file alone.
bool damage(int primaryCode) {
  return primaryCode == SQLITE_CORRUPT || primaryCode == SQLITE_NOTADB ||
         primaryCode == SQLITE_FORMAT;
}

}  // namespace

void PrefsStore::open() {
  auto keepInMemory = [this](const std::string& reason) {
    Log::warning("Settings file " + file_.string() + " cannot be used (" + reason +
                 "); settings are kept in memory only for this run");
  };
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is missing counts as existing.
  // status() below follows it and reports not_found, which is let through.
  bool existed = std::filesystem::exists(std::filesystem::symlink_status(file_, error));
  // SQLite would wait for ever to open a pipe, and read a device as a store.
  auto kind = std::filesystem::status(file_, error).type();
  if (existed && kind != std::filesystem::file_type::regular &&
      kind != std::filesystem::file_type::not_found)
    return keepInMemory("it is not a regular file");
  if (access_ == Access::ReadOnly) {
    if (!existed) return keepInMemory("there is no such file");
    try {
      connect(file_, SQLITE_OPEN_READONLY);
    } catch (const SqlError& e) {
      // A read-only connection that finds a journal to play back fails with SQLITE_READONLY. Only
      // that is retried on a copy; any other error ends the attempt.
      if (e.primaryCode() != SQLITE_READONLY) return keepInMemory(e.what());
      try {
        connectToCopy();
      } catch (const SqlError& again) {
        keepInMemory(again.what());
      }
    }
    return;
  }
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  if (error) return keepInMemory(error.message());

  std::string damaged;
  try {
    connect(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (readOnly_)
      Log::warning("Settings file " + file_.string() +
                   " cannot be written; its settings are used, and changes last only this run");
    return;
  } catch (const SqlError& e) {
    // Only a file that was there before and is damaged goes on to be moved aside. A locked file,
    // for example, stays where it is and the run uses memory.
    if (!existed || !damage(e.primaryCode())) return keepInMemory(e.what());
    damaged = e.what();
  }
  if (!moveAside(damaged)) return;
  try {
    // The name is free now, so this creates a new, empty file. A second failure is not followed by
    // another move.
    connect(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  } catch (const SqlError& e) {
    keepInMemory(e.what());
  }
}

// A save cut short (the game killed mid-save) leaves a journal that SQLite must play back to
// show the last whole save, and playing it back writes. A reader that must not write plays it
// back on a copy of the file and its journal, in a folder of its own that goes at once.
void PrefsStore::connectToCopy() {
  std::string error;
  std::optional<std::string> main = readWholeFile(file_, kMaxCopyBytes, error);
  if (!main) throw SqlError("the file " + error, SQLITE_CANTOPEN);
  std::filesystem::path journalFile = file_;
  journalFile += "-journal";
  // Without the journal the copy could show a half-written save, so failing to read it ends the
  // attempt.
  std::optional<std::string> journal = readWholeFile(journalFile, kMaxCopyBytes, error);
  if (!journal) throw SqlError("its journal " + error, SQLITE_CANTOPEN);
  std::string folder = (std::filesystem::temp_directory_path() / "frente-prefs-XXXXXX").string();
  // mkdtemp writes the unique name over the X characters, so folder holds the real path from here
  // on.
  if (!::mkdtemp(folder.data())) throw SqlError(std::strerror(errno), SQLITE_CANTOPEN);
  // Removes the folder on return and on a throw from the steps below. The connection left in db_
  // then refers to deleted files, but the settings are already in values_ and readOnly_ keeps
  // Save() from running SQL on it.
  struct Remove {
    std::string folder;
    ~Remove() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } remove{folder};
  std::filesystem::path copy = std::filesystem::path(folder) / file_.filename();
  // SQLite finds a journal by the database's name plus "-journal", so the two copies must keep
  // matching names.
  std::filesystem::path copyJournal = copy;
  copyJournal += "-journal";
  for (const auto& [to, bytes] : {std::pair{copy, &*main}, std::pair{copyJournal, &*journal}}) {
    std::ofstream out(to, std::ios::binary);
    // Flushed inside the check, so an error held back by buffering, such as a full disk, shows up
    // before SQLite opens the copy.
    if (!out.write(bytes->data(), static_cast<std::streamsize>(bytes->size())).flush())
      throw SqlError("cannot copy it to " + folder, SQLITE_CANTOPEN);
  }
  connect(copy, SQLITE_OPEN_READWRITE);
  // Must come after connect(), which sets readOnly_ from the writable copy.
  readOnly_ = true;  // the copy is for reading only
}

void PrefsStore::connect(const std::filesystem::path& file, int flags) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // Owned before the result is checked: a failed open usually still yields a handle, which has to
  // be closed. The handle is null when SQLite had no memory for it, hence the sqlite3_errstr
  // fallback.
  std::unique_ptr<sqlite3, CloseDatabase> db(raw);
  if (rc != SQLITE_OK) throw SqlError(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), rc);
  // SQLite opens a file it may not write read-only, without a word.
  bool readOnly = sqlite3_db_readonly(raw, "main") == 1;
  // Set before the first statement, so that a lock held by another process is waited for, up to
  // two seconds, rather than failing at once.
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (!readOnly) exec(raw, "PRAGMA synchronous = FULL");

  // One transaction, so two processes opening a new file never both create the table.
  // Leaving by an exception closes the connection, which rolls it back.
  exec(raw, readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
  checkIntegrity(raw);
  std::map<std::string, Value, std::less<>> loaded;
  // No tables means a new or zero-length file. A writable connection gets the schema; a read-only
  // one just has no settings.
  if (queryInt(raw, "SELECT count(*) FROM sqlite_master") == 0) {
    if (!readOnly) createSchema(raw);
  } else {
    checkSchema(raw);
    Statement rows = prepare(raw, "SELECT key, value FROM settings");
    while (step(raw, rows.get())) {
      std::string key = columnText(rows.get(), 0);
      // The type first: reading a value converts it, after which its type is undefined.
      switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: {
          sqlite3_int64 number = sqlite3_column_int64(rows.get(), 1);
          // 2147483648 is one more than an int holds: it is skipped with a warning instead of
          // being narrowed, and HasKey() is false for it. The row itself stays in the file until
          // the key is set and saved.
          if (number >= std::numeric_limits<int>::min() &&
              number <= std::numeric_limits<int>::max()) {
            loaded.emplace(std::move(key), static_cast<int>(number));
          } else {
            Log::warning("Settings file " + file_.string() + ": setting \"" + key +
                         "\" is out of range; it reads as its default");
          }
          break;
        }
        case SQLITE_TEXT:
          loaded.emplace(std::move(key), columnText(rows.get(), 1));
          break;
        default:
          Log::warning("Settings file " + file_.string() + ": setting \"" + key +
                       "\" is neither an int nor a text; it reads as its default");
      }
    }
  }
  exec(raw, "COMMIT");
  // The members change only after COMMIT, so an exception anywhere above leaves the store as it
  // was.
  values_ = std::move(loaded);
  readOnly_ = readOnly;
  db_ = std::move(db);
}

namespace {

// Renames, failing with EEXIST rather than replacing a file already there.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
  // The page's file system has no renameat2, and nothing else writes the folder meanwhile.
  if (::access(to.c_str(), F_OK) == 0) return errno = EEXIST, -1;
  return std::rename(from.c_str(), to.c_str());
#else
  // The check and the rename are one step, so a file created by another process in between cannot
  // be replaced.
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}

}  // namespace

bool PrefsStore::moveAside(const std::string& damaged) {
  // A name of its own, so an earlier damaged file is never overwritten.
  std::filesystem::path broken;
  int rc = -1;
  // For a file named prefs this tries prefs.broken, prefs.broken.2 and so on up to
  // prefs.broken.1000. Only a name already taken leads to the next; any other error ends the loop,
  // with errno kept for the message.
  for (int n = 1; n <= 1000 && rc != 0; ++n) {
    broken = file_;
    broken += n == 1 ? ".broken" : ".broken." + std::to_string(n);
    rc = renameNoReplace(file_, broken);
    if (rc != 0 && errno != EEXIST) break;
  }
  if (rc != 0) {
    Log::warning("Settings file " + file_.string() + " is damaged (" + damaged +
                 ") and cannot be moved aside (" + std::strerror(errno) +
                 "); settings are kept in memory only for this run");
    return false;
  }
  Log::warning("Settings file " + file_.string() + " is damaged (" + damaged +
               "); moved aside to " + broken.filename().string() +
               ", starting with empty settings");
  return true;
}

int PrefsStore::GetInt(std::string_view key, int def) const {
  auto found = values_.find(key);
  // A value stored as a text is not converted; it gives the default, just as a missing key does.
  if (found == values_.end() || !std::holds_alternative<int>(found->second)) return def;
  return std::get<int>(found->second);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  auto found = values_.find(key);
  if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) {
    return std::string(def);
  }
  return std::get<std::string>(found->second);
}

bool PrefsStore::HasKey(std::string_view key) const {
  // True for a value of either type, so GetInt() may still return its default for a key found
  // here.
  return values_.contains(key);
}

void PrefsStore::SetInt(std::string_view key, int value) {
  set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void PrefsStore::set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  // Only the key is noted. Save() looks up the value then, so a key set several times is written
  // with its last value.
  unsaved_.emplace(key);
}

bool PrefsStore::Save() {
  if (!db_) return false;
  // Tested before readOnly_, so saving without changes succeeds and logs no error even when the
  // file cannot be written.
  if (unsaved_.empty()) return true;
  if (readOnly_) {
    Log::error("Settings could not be saved to " + file_.string() + " (the file is read-only)");
    return false;
  }
  sqlite3* db = db_.get();
  try {
    // Takes the write lock at once. All changed keys go into one transaction, so a save that is
    // cut short leaves the previous one whole.
    exec(db, "BEGIN IMMEDIATE");
    Statement put = prepare(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    for (const std::string& key : unsaved_) {
      int rc =
          sqlite3_bind_text(put.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (rc != SQLITE_OK) fail(db, rc);
      // The lookup succeeds because set() puts each unsaved key into values_ as well.
      bindValue(db, put.get(), 2, values_.find(key)->second);
      step(db, put.get());
      // A statement must be reset before new values can be bound to it for the next key.
      sqlite3_reset(put.get());
    }
    put.reset();
    exec(db, "COMMIT");
  } catch (const SqlError& e) {
    // Autocommit is off only while a transaction is open. If BEGIN failed or SQLite has already
    // rolled back, there is nothing to undo. sqlite3_exec is used because exec() would throw out
    // of this handler.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::error("Settings could not be saved to " + file_.string() + " (" + e.what() + ")");
    // unsaved_ is left as it is, so the next Save() tries the same keys again.
    return false;
  }
  unsaved_.clear();
  return true;
}

std::vector<PrefsStore::Entry> PrefsStore::entries() const {
  std::vector<Entry> all;
  all.reserve(values_.size());
  // The map's order makes the list sorted by key. An int entry has an empty text, and a text entry
  // has the number 0.
  for (const auto& [key, value] : values_) {
    if (std::holds_alternative<int>(value)) {
      all.push_back({key, true, std::get<int>(value), {}});
    } else {
      all.push_back({key, false, 0, std::get<std::string>(value)});
    }
  }
  return all;
}

}  // namespace engine
