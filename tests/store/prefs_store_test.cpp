/*
 * Exercises PrefsStore against real SQLite files in a temporary folder: typed reads, durable
 * saves, and files that are damaged, read-only or impossible to create. Many tests write through
 * one store, call Save() and open a second store on the same path, so that what they compare comes
 * from the disk and not from the first store's memory. The fixture captures the log from before
 * the test body starts, so a count of log lines covers every store opened since then or since the
 * last clear. One parameterised test runs the same checks over a table of ways to spoil a file.
 */
#include "platform/store/prefs_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>

#include "tests/store/sync_watch_vfs.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unprivileged.h"

namespace engine {
namespace {

using frente_test::LogCapture;
using frente_test::SyncWatchVfs;
using frente_test::TempFolder;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the bytes can be read back as soon as this returns. The parent folder has to exist.
void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, since the iterators then meet the end at
// once.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs SQL on a database file of the test's own making.
void runSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // Opening creates a missing file but not a missing folder. A failed ASSERT in a helper leaves
  // the helper only; the calling test goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  // The data folder does not exist at first. A store opened on this path makes it, while tests
  // that write the file by hand create it themselves.
  std::filesystem::path file() const { return folder_.path() / "data" / "settings.db"; }

  TempFolder folder_;
  LogCapture log_;
};

TEST_F(PrefsStoreTest, ReadsGiveTheDefaultUnlessTheKeyHoldsThatType) {
  PrefsStore store(file());
  EXPECT_EQ(store.GetInt("Tiempo", 30), 30);
  EXPECT_EQ(store.GetString("categorias", "1"), "1");
  EXPECT_FALSE(store.HasKey("Tiempo"));

  store.SetInt("Tiempo", 60);
  store.SetString("categorias", "2,7");
  EXPECT_EQ(store.GetInt("Tiempo", 30), 60);
  EXPECT_EQ(store.GetString("categorias", "1"), "2,7");
  EXPECT_TRUE(store.HasKey("Tiempo"));
  // The key exists, but with the other type: the read falls back to the default instead of
  // converting 60 to "60".
  EXPECT_EQ(store.GetString("Tiempo", "none"), "none");
  EXPECT_EQ(store.GetInt("categorias", -1), -1);

  // A key has one value of one type, so writing a text drops the int 60 and GetInt goes back to
  // its default of 30.
  store.SetString("Tiempo", "sesenta");
  EXPECT_EQ(store.GetInt("Tiempo", 30), 30);
  EXPECT_EQ(store.GetString("Tiempo", ""), "sesenta");
  EXPECT_THAT(log_.lines(), IsEmpty());
}

TEST_F(PrefsStoreTest, SavedValuesSurviveReopening) {
  // Longer than the largest page SQLite allows (65536 bytes), so this value cannot fit in a single
  // page.
  const std::string longText(100000, 'x');
  {
    PrefsStore store(file());
    store.SetInt("Coins", 5);
    store.SetString("retyped", "text first");
    ASSERT_TRUE(store.Save());
    // Written again after a save: the second save replaces the stored rows.
    store.SetInt("Coins", INT_MIN);
    // The stored row has to change its type along with its value, from text to int.
    store.SetInt("retyped", INT_MAX);
    store.SetString("", "empty key");
    store.SetString("empty", "");
    // The quotes would end an SQL literal if key or value were pasted into the statement; both
    // have to come back as plain data.
    store.SetString("x'); DROP TABLE settings; --", "'\"; DELETE FROM settings");
    store.SetString("idioma", "español 日本語\nsecond line");
    store.SetString("long", longText);
    ASSERT_TRUE(store.Save());
  }
  // The first store is destroyed by now, so these values can only come from the file.
  PrefsStore reopened(file());
  EXPECT_EQ(reopened.GetInt("Coins", 0), INT_MIN);
  EXPECT_EQ(reopened.GetInt("retyped", 0), INT_MAX);
  EXPECT_EQ(reopened.GetString("", ""), "empty key");
  EXPECT_TRUE(reopened.HasKey("empty"));
  EXPECT_EQ(reopened.GetString("x'); DROP TABLE settings; --", ""), "'\"; DELETE FROM settings");
  EXPECT_EQ(reopened.GetString("idioma", ""), "español 日本語\nsecond line");
  EXPECT_EQ(reopened.GetString("long", ""), longText);

  std::vector<std::string> keys;
  for (const auto& entry : reopened.entries()) keys.push_back(entry.key);
  // The exact list also shows that keys saved twice have one entry each. Byte order puts the empty
  // key first and the capital C before the small letters.
  EXPECT_THAT(keys, ElementsAre("", "Coins", "empty", "idioma", "long", "retyped",
                                "x'); DROP TABLE settings; --"));
  EXPECT_THAT(log_.lines(), IsEmpty());
}

TEST_F(PrefsStoreTest, ASaveIsDurableEvenWhenTheProcessEndsRightAfter) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No destructor, no close: only what Save() made durable remains.
    PrefsStore store(file());
    store.SetInt("NumTimesShared", 3);
    store.SetString("borrarRuta", "/data/recording_1.mp4");
    // _exit also skips the fixture's destructor, which would delete the folder the parent still
    // has to read. The exit code carries the result of Save() across the process boundary.
    _exit(store.Save() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only after a normal exit, so a child killed by a signal is ruled
  // out first.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "Save() failed in the child";

  PrefsStore reopened(file());
  EXPECT_EQ(reopened.GetInt("NumTimesShared", 0), 3);
  EXPECT_EQ(reopened.GetString("borrarRuta", "0"), "/data/recording_1.mp4");
}

// What a power cut right after the save would keep: nothing the save wrote may be waiting in
// the system's caches when it returns.
TEST_F(PrefsStoreTest, ASaveIsOnTheDiskWhenItReturns) {
  // Has to exist before the store, because SQLite picks its default file system layer when a
  // database is opened. Being declared first, it is also destroyed last, after the store is gone.
  frente_test::SyncWatchVfs watch;
  PrefsStore store(file());
  // The first round saves into a new store, the second over rows already saved; the value changes
  // from 0 to 1 so that there is something to write again.
  for (int save = 0; save < 2; ++save) {
    store.SetInt("Coins", save);
    // A copy, because the map's entry goes on counting during the save. The file may have no entry
    // yet, in which case at() would throw.
    const SyncWatchVfs::FileState before = watch.files().contains(file().string())
                                               ? watch.files().at(file().string())
                                               : SyncWatchVfs::FileState{};
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(watch.files().contains(file().string()));
    const SyncWatchVfs::FileState& after = watch.files().at(file().string());
    // Growth is compared rather than a fixed count, since opening the store may already have
    // written and synced.
    EXPECT_GT(after.writes, before.writes) << "save " << save;
    EXPECT_GT(after.syncs, before.syncs) << "save " << save;
    EXPECT_FALSE(after.unsynced) << "save " << save;
  }
}

// A save that fails (here: the journal's place is taken) keeps its writes for the next one,
// even when nothing is written in between.
TEST_F(PrefsStoreTest, AFailedSaveStaysPendingAndTheNextSaveWritesIt) {
  PrefsStore store(file());
  store.SetInt("Tiempo", 60);
  ASSERT_TRUE(store.Save());
  // SQLite keeps its rollback journal beside the database under this name. A folder in that place
  // cannot be opened as a file, so the transaction fails while the database itself stays intact.
  const std::filesystem::path journal = file().string() + "-journal";
  std::filesystem::create_directory(journal);
  store.SetInt("Coins", 9);
  store.SetString("borrarRuta", "/data/recording_1.mp4");
  EXPECT_FALSE(store.Save());
  EXPECT_THAT(log_.lines(), ElementsAre(HasSubstr("could not be saved")));

  std::filesystem::remove(journal);
  // No setter ran since the failure, so the store itself must still know that Coins and borrarRuta
  // are unsaved.
  EXPECT_TRUE(store.Save());
  PrefsStore reopened(file(), PrefsStore::Access::ReadOnly);
  EXPECT_EQ(reopened.GetInt("Tiempo", 30), 60);
  EXPECT_EQ(reopened.GetInt("Coins", 0), 9);
  EXPECT_EQ(reopened.GetString("borrarRuta", "0"), "/data/recording_1.mp4");
  // Still the one line of the failed save: neither the second save nor the reopening added any.
  EXPECT_THAT(log_.lines(), SizeIs(1));
}

// One way to spoil a settings file. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct DamagedCase {
  const char* name;
  // Called with the path of a file that does not exist yet, in a folder that does.
  std::function<void(const std::filesystem::path&)> damage;
};

class DamagedFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsMovedAsideWithOneLogLineAndTheStoreStartsEmpty) {
  std::filesystem::create_directories(file().parent_path());
  GetParam().damage(file());
  // Read before the store opens, to compare later with the file that was moved.
  const std::string damagedBytes = readFile(file());
  auto aside = [this](const char* suffix) {
    std::filesystem::path p = file();
    // Appends plain text with no separator: settings.db becomes settings.db.broken, not a file
    // inside a folder.
    p += suffix;
    return p;
  };
  // Earlier damage keeps its own file, and so does this one.
  writeFile(aside(".broken"), "an older damaged file");
  // With .broken and .broken.2 taken, the first free name is .broken.3.
  writeFile(aside(".broken.2"), "another one");

  {
    PrefsStore store(file());
    // An ASSERT, because the next check reads element 0.
    ASSERT_THAT(log_.lines(), SizeIs(1));
    EXPECT_THAT(log_.lines()[0], AllOf(HasSubstr(file().string()), HasSubstr("damaged"),
                                       HasSubstr("moved aside to settings.db.broken.3")));
    EXPECT_THAT(store.entries(), IsEmpty());
    EXPECT_EQ(readFile(aside(".broken")), "an older damaged file");
    EXPECT_EQ(readFile(aside(".broken.2")), "another one");
    EXPECT_EQ(readFile(aside(".broken.3")), damagedBytes);

    // The original path has to be usable again at once, not only after a restart.
    store.SetInt("Coins", 2);
    EXPECT_TRUE(store.Save());
  }
  PrefsStore reopened(file());
  EXPECT_EQ(reopened.GetInt("Coins", 0), 2);
  EXPECT_THAT(log_.lines(), SizeIs(1));
}

// Holds 400 values of 200 bytes, so at least 80,000 bytes of data, which makes the file long
// enough to be cut in different places. The store is destroyed on return, before a caller changes
// the file.
void writeRealStore(const std::filesystem::path& file) {
  PrefsStore store(file);
  for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  store.Save();
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(DamagedCase{"GarbageBytes",
                                  [](const auto& file) {
                                    // These bytes lack the signature every SQLite database starts
                                    // with.
                                    writeFile(file, "this is no database at all\n");
                                  }},
                      DamagedCase{"TruncatedDatabase",
                                  [](const auto& file) {
                                    // Half the file keeps its header, which now promises more
                                    // pages than there are.
                                    writeRealStore(file);
                                    std::filesystem::resize_file(
                                        file, std::filesystem::file_size(file) / 2);
                                  }},
                      DamagedCase{"TruncatedInsideTheFirstPage",
                                  [](const auto& file) {
                                    // 1000 bytes keep the whole 100-byte header but not one full
                                    // page of SQLite's default 4096 bytes.
                                    writeRealStore(file);
                                    std::filesystem::resize_file(file, 1000);
                                  }},
                      DamagedCase{"ForeignDatabase",
                                  [](const auto& file) {
                                    // A sound database without a settings table is treated like a
                                    // damaged one.
                                    runSql(file, "CREATE TABLE scores (name TEXT, points INTEGER)");
                                  }},
                      DamagedCase{"ForeignTableOfTheSameName",
                                  [](const auto& file) {
                                    // The table's name fits and its row could be read, yet the
                                    // columns are declared differently from the store's own, so
                                    // the file is still refused.
                                    runSql(file,
                                           "CREATE TABLE settings (key TEXT, value TEXT);"
                                           "INSERT INTO settings VALUES ('Coins', '7')");
                                  }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrefsStoreTest, ABadRowCostsOnlyThatKey) {
  std::filesystem::create_directories(file().parent_path());
  writeRealStore(file());
  // One good row and two bad ones: x'00ff' is a blob, and 4294967296 is 2^32, above INT_MAX. Cut
  // to 32 bits it would read as 0, so getting the default 2 below shows that it was rejected and
  // not truncated.
  runSql(file(),
         "INSERT INTO settings VALUES ('Tiempo', 60);"
         "INSERT INTO settings VALUES ('Coins', x'00ff');"
         "INSERT INTO settings VALUES ('NumToAsk', 4294967296);");
  {
    PrefsStore store(file());
    EXPECT_EQ(store.GetInt("Tiempo", 30), 60);
    EXPECT_EQ(store.GetString("key7", ""), std::string(200, 'v'));
    EXPECT_EQ(store.GetInt("Coins", -1), -1);
    EXPECT_EQ(store.GetInt("NumToAsk", 2), 2);
    EXPECT_THAT(log_.lines(), ElementsAre(HasSubstr("\"Coins\" is neither an int nor a text"),
                                          HasSubstr("\"NumToAsk\" is out of range")));
    store.SetInt("Coins", 3);  // writing the key mends its row
    EXPECT_TRUE(store.Save());
  }
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".broken"));
  // Leaves just the lines of the reopening for the last check.
  log_.clear();
  PrefsStore reopened(file());
  EXPECT_EQ(reopened.GetInt("Coins", 0), 3);
  // Coins is no longer reported because its row was rewritten. NumToAsk was never set, so its bad
  // row outlived the save and is reported again.
  EXPECT_THAT(log_.lines(), ElementsAre(HasSubstr("NumToAsk")));
}

// The player's round time and language survive a settings file the game may not write.
TEST_F(PrefsStoreTest, AFileThatCanOnlyBeReadIsUsedReadOnlyAndNeverMoved) {
  {
    PrefsStore store(file());
    store.SetInt("Tiempo", 90);
    store.SetInt("DeviceLanguage", 1);
    ASSERT_TRUE(store.Save());
  }
  const std::string before = readFile(file());
  // Both folders are opened to everyone, so the other user could create and rename files there.
  // Only the file's own mode forbids writing, and leaving it in place is thus the store's
  // decision.
  std::filesystem::permissions(folder_.path(), std::filesystem::perms::all);
  std::filesystem::permissions(file().parent_path(), std::filesystem::perms::all);
  std::filesystem::permissions(file(), std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  // Permission bits do not hold back root, so the checks run without privileges. They report the
  // first failure as text, which the test compares outside.
  std::string verdict = frente_test::runUnprivileged([this]() -> std::string {
    LogCapture log;
    PrefsStore store(file());
    if (!store.readOnly()) return "not read-only";
    if (store.GetInt("Tiempo", 30) != 90 || store.GetInt("DeviceLanguage", 0) != 1)
      return "the stored values were not read";
    store.SetInt("Tiempo", 120);
    if (store.GetInt("Tiempo", 30) != 120) return "a write did not last for the run";
    if (store.Save() || store.Save()) return "a save into a read-only file succeeded";
    if (log.lines().size() != 3) return std::to_string(log.lines().size()) + " log lines";
    if (log.lines()[0].find("cannot be written") == std::string::npos) return log.lines()[0];
    if (log.lines()[2].find("could not be saved") == std::string::npos) return log.lines()[2];
    return "";
  });
  EXPECT_EQ(verdict, "");
  // Equal bytes show that the refused saves did not change the file even in part.
  EXPECT_EQ(readFile(file()), before);
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".broken"));
}

TEST_F(PrefsStoreTest, WorksInMemoryWhenNoFileCanBeCreated) {
  // A plain file stands where a folder is needed, so creating the path fails even for root.
  writeFile(folder_.path() / "plain-file", "");
  std::filesystem::path impossible = folder_.path() / "plain-file" / "settings.db";

  PrefsStore store(impossible);
  ASSERT_THAT(log_.lines(), SizeIs(1));
  EXPECT_THAT(log_.lines()[0], AllOf(HasSubstr(impossible.string()), HasSubstr("memory")));
  store.SetInt("Coins", 4);
  EXPECT_EQ(store.GetInt("Coins", 0), 4);
  // Without a file there is nothing to save to: Save() reports failure, but adds no line to the
  // one logged at opening.
  EXPECT_FALSE(store.Save());
  EXPECT_THAT(log_.lines(), SizeIs(1));
}

TEST_F(PrefsStoreTest, AFailedSaveLogsOneLineAndKeepsTheValues) {
  PrefsStore store(file());
  // The folder goes while the store is already open, so the failure shows up in Save() and not in
  // the constructor.
  std::filesystem::remove_all(file().parent_path());

  store.SetInt("Coins", 9);
  EXPECT_FALSE(store.Save());
  ASSERT_THAT(log_.lines(), SizeIs(1));
  EXPECT_THAT(log_.lines()[0], AllOf(HasSubstr("could not be saved"), HasSubstr(file().string())));
  EXPECT_EQ(store.GetInt("Coins", 0), 9);
}

}  // namespace
}  // namespace engine
