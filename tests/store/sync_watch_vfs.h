#pragma once

#include <map>
#include <string>

struct sqlite3_vfs;

namespace frente_test {

// While it lives, SQLite's default file system layer is this one: every file goes to the real
// layer, and each is watched for writes that no sync has made durable yet, as a power cut would
// lose them. Main thread only, one at a time.
class SyncWatchVfs {
 public:
  struct FileState {
    int writes = 0;
    int syncs = 0;
    bool unsynced = false;  // written or truncated since its last sync
  };

  SyncWatchVfs();
  ~SyncWatchVfs();
  SyncWatchVfs(const SyncWatchVfs&) = delete;
  SyncWatchVfs& operator=(const SyncWatchVfs&) = delete;

  // By the file's full path as SQLite names it; a deleted file keeps its entry.
  const std::map<std::string, FileState>& files() const { return files_; }

 private:
  friend struct SyncWatchAccess;
  std::map<std::string, FileState> files_;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs* own_ = nullptr;
};

}  // namespace frente_test
