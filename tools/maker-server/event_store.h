#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace maker {

// One report of a new installation, as the game sends it to /analytic-recieve.
struct Install {
  int appId = 0;
  std::string name, platform, country, language, device, version;
};

// One event a house-ad page reports: "impresion" or "click", with the page's context.
struct PageEvent {
  std::string kind;
  // The context parameters the game put on the page's address, by name (id_campanya,
  // id_recurso, id_ubicacion, app_origen, ...).
  std::map<std::string, std::string> context;
};

struct CreativeCounts {
  std::string campaign, creative;
  int64_t impressions = 0, clicks = 0;
};

struct InstallCounts {
  int appId = 0;
  std::string name, country;
  int64_t reports = 0, devices = 0;
};

// Every install report and page event, kept in SQLite. Requests come on several threads; one
// connection serves them in turn. Values are always bound, never written into the SQL.
class EventStore {
 public:
  // A file path, or ":memory:" for a store that lasts as long as the server. Check ok().
  explicit EventStore(const std::string& path);
  ~EventStore();
  EventStore(const EventStore&) = delete;
  EventStore& operator=(const EventStore&) = delete;

  bool ok() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }

  // False when the row could not be written (the reason is in error()).
  bool add(const Install& install);
  bool add(const PageEvent& event);

  // Per campaign and creative, sorted by campaign then creative.
  std::vector<CreativeCounts> creativeCounts();
  // Per app, name and country, sorted by app, name and country.
  std::vector<InstallCounts> installCounts();

  // The context keys a page event keeps; others are dropped.
  static const std::vector<std::string>& contextKeys();

 private:
  bool run(const char* sql, const std::vector<std::string>& texts);
  void query(const char* sql, const std::function<void(sqlite3_stmt*)>& row);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace maker
