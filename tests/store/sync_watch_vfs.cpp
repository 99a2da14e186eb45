/*
 * Puts a thin layer between SQLite and its usual file system layer, passing each call on and
 * noting writes, truncations and syncs by file name. SQLite allocates one block per open file: the
 * WatchedFile header comes first and the real layer's own file object follows it. Each file method
 * therefore steps from the header to the real object before forwarding. xOpen connects a file to
 * its counters in the SyncWatchVfs, which the constructor makes reachable through pAppData.
 * Databases opened through this layer must be closed before the SyncWatchVfs is destroyed.
 */
#include "tests/store/sync_watch_vfs.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace frente_test {

// The file as SQLite sees it: our header, the real layer's file right behind it.
struct WatchedFile {
  // Must stay the first member: SQLite hands out a pointer to it, and watched() casts that back to
  // the whole header.
  sqlite3_file base;
  // Null for files SQLite opens without a name, which are not watched. Otherwise it points into
  // the map, whose entries keep their address when others are added.
  SyncWatchVfs::FileState* state;
  // One WatchedFile past this, in the extra room that szOsFile asks for.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// The friend through which the free functions here reach the private members of SyncWatchVfs.
struct SyncWatchAccess {
  static SyncWatchVfs& watch(sqlite3_vfs* vfs) {
    return *static_cast<SyncWatchVfs*>(vfs->pAppData);
  }
  static sqlite3_vfs* real(sqlite3_vfs* vfs) { return watch(vfs).real_; }
  static std::map<std::string, SyncWatchVfs::FileState>& files(sqlite3_vfs* vfs) {
    return watch(vfs).files_;
  }
};

namespace {

WatchedFile& watched(sqlite3_file* file) {
  return *reinterpret_cast<WatchedFile*>(file);
}
sqlite3_file* real(sqlite3_file* file) {
  return watched(file).real();
}
const sqlite3_io_methods& methods(sqlite3_file* file) {
  return *real(file)->pMethods;
}

int xClose(sqlite3_file* f) {
  return methods(f).xClose(real(f));
}
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return methods(f).xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  int rc = methods(f).xWrite(real(f), buffer, amount, offset);
  // Counted even when the write failed, since part of the data may have reached the file.
  if (watched(f).state) {
    ++watched(f).state->writes;
    watched(f).state->unsynced = true;
  }
  return rc;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  int rc = methods(f).xTruncate(real(f), size);
  // A new length can be lost in a power cut just like data, so it needs a sync too, but it does
  // not count as a write.
  if (watched(f).state) watched(f).state->unsynced = true;
  return rc;
}
int xSync(sqlite3_file* f, int flags) {
  int rc = methods(f).xSync(real(f), flags);
  // A failed sync promises nothing, so the file stays marked as unsynced.
  if (rc == SQLITE_OK && watched(f).state) {
    ++watched(f).state->syncs;
    watched(f).state->unsynced = false;
  }
  return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return methods(f).xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
  return methods(f).xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
  return methods(f).xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return methods(f).xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return methods(f).xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
  return methods(f).xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
  return methods(f).xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return methods(f).xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return methods(f).xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
  methods(f).xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return methods(f).xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return methods(f).xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return methods(f).xUnfetch(real(f), offset, page);
}

// The 3 tells SQLite that the table goes up to xFetch and xUnfetch; the xShm calls came with
// version 2. Entries are matched by position, so their order must follow the struct.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  sqlite3_vfs* under = SyncWatchAccess::real(vfs);
  WatchedFile& own = watched(file);
  // Cleared first, so that a failed open leaves no methods and SQLite will not call xClose on it.
  own.base.pMethods = nullptr;
  // Makes an entry at the first open and finds the same one later, so counts run on across
  // reopenings. A journal has its own name and so its own entry.
  own.state = name ? &SyncWatchAccess::files(vfs)[name] : nullptr;
  int rc = under->xOpen(under, name, own.real(), flags, outFlags);
  // SQLite closes a file only when its methods are set.
  if (own.real()->pMethods) own.base.pMethods = &kMethods;
  return rc;
}
int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  sqlite3_vfs* under = SyncWatchAccess::real(vfs);
  return under->xDelete(under, name, syncDir);
}
int xAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  sqlite3_vfs* under = SyncWatchAccess::real(vfs);
  return under->xAccess(under, name, flags, out);
}
int xFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  sqlite3_vfs* under = SyncWatchAccess::real(vfs);
  return under->xFullPathname(under, name, size, out);
}
int xRandomness(sqlite3_vfs* vfs, int size, char* out) {
  sqlite3_vfs* under = SyncWatchAccess::real(vfs);
  return under->xRandomness(under, size, out);
}
int xSleep(sqlite3_vfs* vfs, int microseconds) {
  sqlite3_vfs* under = SyncWatchAccess::real(vfs);
  return under->xSleep(under, microseconds);
}
int xCurrentTime(sqlite3_vfs* vfs, double* out) {
  sqlite3_vfs* under = SyncWatchAccess::real(vfs);
  return under->xCurrentTime(under, out);
}
int xGetLastError(sqlite3_vfs* vfs, int size, char* out) {
  sqlite3_vfs* under = SyncWatchAccess::real(vfs);
  return under->xGetLastError(under, size, out);
}
int xCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  sqlite3_vfs* under = SyncWatchAccess::real(vfs);
  return under->xCurrentTimeInt64(under, out);
}

}  // namespace

// A null name asks SQLite for its current default layer.
SyncWatchVfs::SyncWatchVfs() : real_(sqlite3_vfs_find(nullptr)) {
  if (!real_) throw std::runtime_error("SQLite has no file system layer");
  own_ = new sqlite3_vfs{};  // NOLINT: SQLite holds it by address until it is unregistered
  // Version 2 is what makes SQLite look at xCurrentTimeInt64.
  own_->iVersion = 2;
  // SQLite allocates this many bytes per file. If the real layer needs 120 and the header takes
  // 16, each file gets 136.
  own_->szOsFile = static_cast<int>(sizeof(WatchedFile)) + real_->szOsFile;
  own_->mxPathname = real_->mxPathname;
  own_->zName = "frente-sync-watch";
  own_->pAppData = this;
  own_->xOpen = xOpen;
  own_->xDelete = xDelete;
  own_->xAccess = xAccess;
  own_->xFullPathname = xFullPathname;
  own_->xRandomness = xRandomness;
  own_->xSleep = xSleep;
  own_->xCurrentTime = xCurrentTime;
  own_->xGetLastError = xGetLastError;
  own_->xCurrentTimeInt64 = xCurrentTimeInt64;
  // The 1 makes this the default, so code that opens a database without naming a layer comes
  // through here.
  sqlite3_vfs_register(own_, 1);
}

// The real layer becomes the default again before own_ is freed, so SQLite is never left holding a
// freed layer.
SyncWatchVfs::~SyncWatchVfs() {
  sqlite3_vfs_unregister(own_);
  sqlite3_vfs_register(real_, 1);
  delete own_;
}

}  // namespace frente_test
