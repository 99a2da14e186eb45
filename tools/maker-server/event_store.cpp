/*
 * Keeps install reports and page events in two SQLite tables and gives them back as grouped
 * counts. Both add() overloads turn their argument into a list of texts and hand it to run(),
 * while the two count methods pass a SELECT and a row callback to query(). run() and query() take
 * the same mutex, so threads use the single connection one at a time. A store whose opening failed
 * keeps a null handle: adding then returns false and the counts come back empty.
 */
#include "event_store.h"

#include <memory>

namespace maker {
namespace {

// Run at every opening, so it must leave an existing file's tables alone. The inserts never name
// received_at; SQLite fills it with the UTC time. Every column is NOT NULL, so a missing value has
// to be stored as an empty string.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS installs (
  received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
  app_id INTEGER NOT NULL, name TEXT NOT NULL, platform TEXT NOT NULL, country TEXT NOT NULL,
  language TEXT NOT NULL, device TEXT NOT NULL, version TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS page_events (
  received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
  kind TEXT NOT NULL, id_campanya TEXT NOT NULL, id_recurso TEXT NOT NULL,
  id_ubicacion TEXT NOT NULL, app_origen TEXT NOT NULL, app_destino TEXT NOT NULL,
  version_app TEXT NOT NULL, idioma TEXT NOT NULL, pais TEXT NOT NULL, plataforma TEXT NOT NULL,
  id_dispositivo TEXT NOT NULL);
)sql";

struct Finalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// A NULL column gives an empty string. The length is asked for after the text, so it counts the
// bytes of the UTF-8 form just fetched and keeps embedded zero bytes.
std::string text(sqlite3_stmt* s, int column) {
  const unsigned char* value = sqlite3_column_text(s, column);
  return value ? std::string(reinterpret_cast<const char*>(value),
                             static_cast<size_t>(sqlite3_column_bytes(s, column)))
               : std::string();
}

}  // namespace

EventStore::EventStore(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  char* message = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &message);
  // A failed open can still leave a handle that must be closed. The reason is copied out first,
  // because both message sources go away with the free and the close.
  if (rc != SQLITE_OK) {
    error_ = message ? message : (db ? sqlite3_errmsg(db) : "cannot open the database");
    sqlite3_free(message);
    sqlite3_close(db);
    return;
  }
  // If another connection holds the file's lock, a statement retries for up to 2 s before it fails
  // as busy.
  sqlite3_busy_timeout(db, 2000);
  db_ = db;
}

EventStore::~EventStore() {
  sqlite3_close(db_);
}

const std::vector<std::string>& EventStore::contextKeys() {
  static const std::vector<std::string> keys = {
      "id_campanya", "id_recurso", "id_ubicacion", "app_origen", "app_destino",
      "version_app", "idioma",     "pais",         "plataforma", "id_dispositivo"};
  return keys;
}

// Binds texts[0] to ?1, texts[1] to ?2 and so on, then steps once. An INSERT without results ends
// in SQLITE_DONE; any other code, from prepare and bind too, lands in error_. The statement is
// declared after the lock, so it is finalized while the mutex is still held.
bool EventStore::run(const char* sql, const std::vector<std::string>& texts) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
  Statement statement(raw);
  for (size_t i = 0; rc == SQLITE_OK && i < texts.size(); ++i) {
    rc = sqlite3_bind_text(raw, static_cast<int>(i + 1), texts[i].data(),
                           static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(raw);
  if (rc != SQLITE_DONE) {
    error_ = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

// run() binds only text, so the id travels as a string and the CAST makes it an integer again.
bool EventStore::add(const Install& i) {
  return run(
      "INSERT INTO installs (app_id, name, platform, country, language, device, version) "
      "VALUES (CAST(?1 AS INTEGER), ?2, ?3, ?4, ?5, ?6, ?7)",
      {std::to_string(i.appId), i.name, i.platform, i.country, i.language, i.device, i.version});
}

bool EventStore::add(const PageEvent& event) {
  // The kind is ?1 and the ten context values follow as ?2 to ?11, so contextKeys() must keep the
  // order of the column list below.
  std::vector<std::string> values = {event.kind};
  for (const std::string& key : contextKeys()) {
    auto found = event.context.find(key);
    values.push_back(found == event.context.end() ? "" : found->second);
  }
  return run(
      "INSERT INTO page_events (kind, id_campanya, id_recurso, id_ubicacion, app_origen, "
      "app_destino, version_app, idioma, pais, plataforma, id_dispositivo) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
      values);
}

// The callback runs with the mutex held and must not call the store again, since the mutex is not
// recursive.
void EventStore::query(const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* raw = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) return;
  Statement statement(raw);
  while (sqlite3_step(raw) == SQLITE_ROW) row(raw);
}

std::vector<CreativeCounts> EventStore::creativeCounts() {
  std::vector<CreativeCounts> rows;
  // A comparison is 1 or 0 in SQLite, so the sums count matching rows: two "impresion" and one
  // "click" give 2 and 1.
  query(
      "SELECT id_campanya, id_recurso, SUM(kind = 'impresion'), SUM(kind = 'click') "
      "FROM page_events GROUP BY id_campanya, id_recurso ORDER BY id_campanya, id_recurso",
      [&rows](sqlite3_stmt* s) {
        rows.push_back(
            {text(s, 0), text(s, 1), sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3)});
      });
  return rows;
}

std::vector<InstallCounts> EventStore::installCounts() {
  std::vector<InstallCounts> rows;
  // Reports count rows, devices count distinct values: reports from a, a and b give 3 and 2. An
  // empty device is a value like the others.
  query(
      "SELECT app_id, name, country, COUNT(*), COUNT(DISTINCT device) FROM installs "
      "GROUP BY app_id, name, country ORDER BY app_id, name, country",
      [&rows](sqlite3_stmt* s) {
        rows.push_back({sqlite3_column_int(s, 0), text(s, 1), text(s, 2),
                        sqlite3_column_int64(s, 3), sqlite3_column_int64(s, 4)});
      });
  return rows;
}

}  // namespace maker
