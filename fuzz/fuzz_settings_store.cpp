// The settings store as a launch reads it. Input is the whole file, or, when its first byte is
// 1, rows put into a store of the game's own shape: (type, key, value) records of integers of
// any size, texts, blobs, reals and nulls. Either way the store opens without a
// crash, and what it reads is only 32-bit ints and texts, each as the row held it.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/store/prefs_store.h"
#include "scratch_folder.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool more() const { return at < size; }
  uint8_t byte() { return at < size ? data[at++] : 0; }
  std::string bytes(size_t count) {
    count = std::min(count, size - at);
    std::string out(reinterpret_cast<const char*>(data + at), count);
    at += count;
    return out;
  }
  int64_t number() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | byte();
    return static_cast<int64_t>(v);
  }
};

// A store of the game's shape holding the rows of the input, put in with SQLite itself.
void writeRows(const std::filesystem::path& file, Reader& in) {
  sqlite3* db = nullptr;
  check(sqlite3_open(file.c_str(), &db) == SQLITE_OK);
  // The game's schema; no syncing, which costs far more than the reading under test.
  check(sqlite3_exec(db,
                     "PRAGMA synchronous = OFF; CREATE TABLE settings (key TEXT PRIMARY KEY NOT "
                     "NULL, value NOT NULL) WITHOUT ROWID; PRAGMA application_id = 1179799124; "
                     "PRAGMA user_version = 1",
                     nullptr, nullptr, nullptr) == SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)", -1, &insert,
                     nullptr);
  for (int rows = 0; in.more() && rows < 64; ++rows) {
    uint8_t type = in.byte();
    std::string key = in.bytes(in.byte() % 32);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string value;
    switch (type % 5) {
      case 0:
        sqlite3_bind_int64(insert, 2, in.number());
        break;
      case 1:
        value = in.bytes(in.byte());
        sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        break;
      case 2:
        value = in.bytes(in.byte());
        sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        break;
      case 3: {
        int64_t bits = in.number();
        double real;
        std::memcpy(&real, &bits, sizeof real);
        sqlite3_bind_double(insert, 2, real);
        break;
      }
      default:
        sqlite3_bind_null(insert, 2);  // refused by NOT NULL
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::ScratchFolder folder("settings");
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  std::filesystem::path file = folder.path() / "settings.db";
  Reader in{data, size};
  if (size > 0 && data[0] == 1) {
    in.at = 1;
    writeRows(file, in);
  } else {
    folder.write("settings.db", data, size);
  }
  for (auto access :
       {engine::PrefsStore::Access::ReadOnly, engine::PrefsStore::Access::ReadWrite}) {
    engine::PrefsStore store(file, access);
    for (const engine::PrefsStore::Entry& entry : store.entries()) {
      check(store.HasKey(entry.key));
      if (entry.isInt) {
        check(store.GetInt(entry.key, 7) == entry.intValue);
      } else {
        check(store.GetString(entry.key, "\x01") == entry.text);
      }
    }
  }
  return 0;
}
