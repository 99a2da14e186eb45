#include "platform/store/prefs_store.h"

#include <sqlite3.h>

#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/core/log.h"

namespace engine {
namespace {

// Marks a settings file as ours ("FRNT"), so a foreign database is never taken for one.
constexpr int kApplicationId = 0x46524E54;
constexpr int kSchemaVersion = 1;
// Another process (the `frente prefs` listing) may hold the file for a moment.
constexpr int kBusyTimeoutMs = 2000;

class SqlError : public std::runtime_error {
 public:
  SqlError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
  int primaryCode() const { return code_ & 0xff; }

 private:
  int code_;
};

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

[[noreturn]] void fail(sqlite3* db, int rc) {
  throw SqlError(sqlite3_errmsg(db), rc);
}

Statement prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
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
  Statement check = prepare(db, "PRAGMA quick_check(1)");
  std::string verdict = step(db, check.get()) ? columnText(check.get(), 0) : "no verdict";
  if (verdict != "ok") throw SqlError("integrity check: " + verdict, SQLITE_CORRUPT);
}

void createSchema(sqlite3* db) {
  exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  exec(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
  exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

void checkSchema(sqlite3* db) {
  if (queryInt(db, "PRAGMA application_id") != kApplicationId ||
      queryInt(db, "PRAGMA user_version") != kSchemaVersion) {
    throw SqlError("not a settings file of this game", SQLITE_NOTADB);
  }
}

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
  sqlite3_close_v2(db);
}

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
  // Absolute, so SQLite never reads the name as a "file:" URI.
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file_, error);
  if (!error) file_ = absolute;
  open();
}

PrefsStore::~PrefsStore() = default;

void PrefsStore::open() {
  auto keepInMemory = [this](const std::string& reason) {
    Log::write("Settings file " + file_.string() + " cannot be used (" + reason +
               "); settings are kept in memory only for this run");
  };
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  if (error) return keepInMemory(error.message());
  bool existed = std::filesystem::exists(std::filesystem::symlink_status(file_, error));

  std::string damage;
  try {
    connect();
    return;
  } catch (const SqlError& e) {
    int code = e.primaryCode();
    if (!existed || code == SQLITE_BUSY || code == SQLITE_LOCKED) return keepInMemory(e.what());
    damage = e.what();
  }
  if (!moveAside(damage)) return;
  try {
    connect();
  } catch (const SqlError& e) {
    keepInMemory(e.what());
  }
}

void PrefsStore::connect() {
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, CloseDatabase> db(raw);
  if (rc != SQLITE_OK) throw SqlError(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), rc);
  if (sqlite3_db_readonly(raw, "main") == 1) throw SqlError("file is read-only", SQLITE_READONLY);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  exec(raw, "PRAGMA synchronous = FULL");

  // One transaction, so two processes opening a new file never both create the table.
  // Leaving by an exception closes the connection, which rolls it back.
  exec(raw, "BEGIN IMMEDIATE");
  checkIntegrity(raw);
  if (queryInt(raw, "SELECT count(*) FROM sqlite_master") == 0) {
    createSchema(raw);
  } else {
    checkSchema(raw);
  }
  std::map<std::string, Value, std::less<>> loaded;
  Statement rows = prepare(raw, "SELECT key, value FROM settings");
  while (step(raw, rows.get())) {
    std::string key = columnText(rows.get(), 0);
    // The type first: reading a value converts it, after which its type is undefined.
    switch (sqlite3_column_type(rows.get(), 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(rows.get(), 1);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
          throw SqlError("setting \"" + key + "\" is out of range", SQLITE_MISMATCH);
        }
        loaded.emplace(std::move(key), static_cast<int>(number));
        break;
      }
      case SQLITE_TEXT:
        loaded.emplace(std::move(key), columnText(rows.get(), 1));
        break;
      default:
        throw SqlError("setting \"" + key + "\" is neither an int nor a text", SQLITE_MISMATCH);
    }
  }
  rows.reset();
  exec(raw, "COMMIT");
  values_ = std::move(loaded);
  db_ = std::move(db);
}

bool PrefsStore::moveAside(const std::string& damage) {
  std::filesystem::path broken = file_;
  broken += ".broken";
  std::error_code error;
  std::filesystem::rename(file_, broken, error);
  if (error) {
    Log::write("Settings file " + file_.string() + " is damaged (" + damage +
               ") and cannot be moved aside (" + error.message() +
               "); settings are kept in memory only for this run");
    return false;
  }
  Log::write("Settings file " + file_.string() + " is damaged (" + damage +
             "); moved aside, starting with empty settings");
  return true;
}

int PrefsStore::GetInt(std::string_view key, int def) const {
  auto found = values_.find(key);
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
  unsaved_.emplace(key);
}

bool PrefsStore::Save() {
  if (!db_) return false;
  if (unsaved_.empty()) return true;
  sqlite3* db = db_.get();
  try {
    exec(db, "BEGIN IMMEDIATE");
    Statement put = prepare(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    for (const std::string& key : unsaved_) {
      int rc =
          sqlite3_bind_text(put.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (rc != SQLITE_OK) fail(db, rc);
      bindValue(db, put.get(), 2, values_.find(key)->second);
      step(db, put.get());
      sqlite3_reset(put.get());
    }
    put.reset();
    exec(db, "COMMIT");
  } catch (const SqlError& e) {
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::write("Settings could not be saved to " + file_.string() + " (" + e.what() + ")");
    return false;
  }
  unsaved_.clear();
  return true;
}

std::vector<PrefsStore::Entry> PrefsStore::entries() const {
  std::vector<Entry> all;
  all.reserve(values_.size());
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
