/*
 * Runs the built program as a child process and judges it by its exit status, its output and the
 * files it leaves behind. A fixture plays scenarios against a data folder inside a temporary one,
 * so a later `prefs` call in the same test sees what the play stored. Status 0 means the run
 * finished, 1 that the store could not be listed, 2 that a script or option was refused and 3 that
 * a step could not be carried out. The relaunch test works inside the test process instead, since
 * its subject is state that outlives a run.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <regex>
#include <sstream>

#include "app/app_run.h"
#include "platform/core/whole_file.h"
#include "platform/store/prefs_store.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using frente_test::runProgram;
using frente_test::TempFolder;

// getline gives no extra empty element for text ending in a newline, so the size is the number of
// lines printed. A carriage return would stay at the end of its line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  frente_test::ProgramResult play(const std::string& scenario,
                                  std::vector<std::string> extra = {}) {
    auto file = folder.write("scenario.txt", scenario);
    std::vector<std::string> args{
        FRENTE_BINARY, "--scenario", file.string(), "--data", (folder.path() / "data").string(),
        "--seed",      "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runProgram(args);
  }
  // GoogleTest builds a new fixture for each test, so stored settings never pass from one test to
  // another, though they do pass between calls of `play` within one.
  TempFolder folder;
};

TEST_F(HeadlessRunTest, ARoundPlayedByScenarioLogsWithGameTimePrefixes) {
  auto run = play(
      "# into a round and one answer\n"
      "0.5 tap startPressed\n"
      "1.0 tap startGame\n"
      "7.0 gravity 0 0 1\n"
      "7.2 gravity 0 0 0\n"
      "8.5 shot " +
      (folder.path() / "round.png").string() +
      "\n"
      "9 quit\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Seconds with exactly three decimals, a space, then the message, as in `7.200 Down`.
  std::regex prefixed(R"(^\d+\.\d{3} .*$)");
  bool down = false;
  for (const auto& line : lines(run.out)) {
    EXPECT_TRUE(std::regex_match(line, prefixed)) << line;
    down |= line.ends_with(" Down");
  }
  EXPECT_TRUE(down) << run.out;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "round.png"));
}

TEST_F(HeadlessRunTest, StepsThatCannotBeCarriedOutAndBadInputEndClearly) {
  struct Case {
    std::string scenario;
    std::vector<std::string> extra;
    int status;
    std::string message;
  };
  // The fourth category opens the video offer over the grid.
  const std::string offerOpen =
      "0.5 tap startPressed\n1 tap marcarCategoria2\n1.1 tap marcarCategoria3\n"
      "1.2 tap marcarCategoria4\n";
  // Status 2 goes with malformed input, 3 with a well-formed step the running game cannot carry
  // out: `cover 0` is refused as written, while `cover 2` at time 0 comes before the SDK it needs
  // has started.
  const Case cases[] = {
      {"0.5 tap noSuchButton\n", {}, 3, "no active button named 'noSuchButton'"},
      {offerOpen + "1.5 tap marcarCategoria5\n",
       {},
       3,
       "button 'marcarCategoria5' is covered by 'panelVideo'"},
      {offerOpen + "1.5 swipe 0 -200 marcarCategoria5\n",
       {},
       3,
       "'marcarCategoria5' is covered by 'panelVideo'"},
      // What may come up is closed when it does, and its absence is no failure.
      {"0.5 dismiss startPressed 1\n1 tap startGame\n2 quit\n", {}, 0, ""},
      {"0.5 dismiss nothingLikeThis 1\n1 tap startPressed\n2 quit\n", {}, 0, ""},
      {"1 dismiss\n", {}, 2, "dismiss takes a name"},
      {"0.5 tap startPressed\n0.2 quit\n", {}, 2, "time goes backwards"},
      {"1 dance\n", {}, 2, "unknown verb 'dance'"},
      {"1 wait\n", {}, 2, "wait takes a name"},
      {"0.5 wait nothingLikeThis 2\n1 quit\n", {}, 3, "'nothingLikeThis' did not show within 2 s"},
      {"0.5 tap startPressed\n100000 quit\n", {}, 2, "lies past the longest scenario"},
      {"1 cover 0\n", {}, 2, "cover takes"},
      {"0 cover 2\n", {}, 3, "the app-events SDK has not started"},
      {"1 quit\n", {"--device", "colour=blue"}, 2, "colour"},
      {"1 quit\n", {"--fps", "0"}, 2, "--fps"},
  };
  // The cases share one data folder, so each starts on the settings left by those before it; a new
  // case must not count on a fresh store.
  for (const auto& c : cases) {
    auto run = play(c.scenario, c.extra);
    EXPECT_EQ(run.status, c.status) << c.scenario << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST_F(HeadlessRunTest, PrefsListsEveryStoredSettingSortedByKey) {
  ASSERT_EQ(play("1 quit\n", {"--device", "language=Spanish"}).status, 0);
  auto run = runProgram({FRENTE_BINARY, "prefs", "--data", (folder.path() / "data").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  auto listed = lines(run.out);
  // Sorting whole lines agrees with sorting by key because the tab after a key is lower than any
  // printable character. The order is by bytes, so `DeviceLanguage` comes before `categorias`.
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  EXPECT_NE(std::find(listed.begin(), listed.end(), "DeviceLanguage\tint\t1"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "categorias\tstring\t1"), listed.end());
}

// Listing only looks: whatever state the store is in, it is the same afterwards.
TEST_F(HeadlessRunTest, PrefsOnlyReadsAndSaysWhatIsWrong) {
  auto data = folder.path() / "data";
  auto store = data / "settings.db";
  ASSERT_EQ(play("1 quit\n").status, 0);
  auto list = [&] { return runProgram({FRENTE_BINARY, "prefs", "--data", data.string()}); };
  auto others = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no set order; sorting lets two snapshots be compared directly.
    std::sort(names.begin(), names.end());
    return names;
  };

  auto good = list();
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.err, "");
  {
    // The inner scope closes this store before SQLite opens the same file directly below.
    engine::PrefsStore bad(store);
    bad.SetString("Coins", "placeholder");
    ASSERT_TRUE(bad.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  // Turns the saved text into a one-byte blob, a value the listing cannot show as a string. It has
  // to leave that row out, name its key on stderr, and still list the others with status 0.
  sqlite3_exec(db, "UPDATE settings SET value = x'00' WHERE key = 'Coins'", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  auto badRow = list();
  EXPECT_EQ(badRow.status, 0);
  EXPECT_NE(badRow.out.find("categorias\tstring\t1"), std::string::npos) << badRow.out;
  EXPECT_EQ(badRow.out.find("Coins"), std::string::npos);
  EXPECT_NE(badRow.err.find("\"Coins\""), std::string::npos) << badRow.err;

  // A save cut short by kill -9 leaves a journal; the listing shows the last whole save.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The child opens its own connection, since SQLite connections must not be carried across a
    // fork; the parent has closed its own by now.
    sqlite3* cut = nullptr;
    sqlite3_open(store.c_str(), &cut);
    sqlite3_exec(cut, "BEGIN; UPDATE settings SET value = 'half' WHERE key = 'categorias'", nullptr,
                 nullptr, nullptr);
    // `_exit` rather than `exit`, so the child runs none of the exit handlers and flushes none of
    // the buffers inherited from the test process.
    _exit(0);  // no commit, no close
  }
  // Once the child has ended, its file locks are gone and cannot get in the way of the listing.
  waitpid(child, nullptr, 0);
  auto bytes = [](const std::filesystem::path& file) {
    std::string error;
    return engine::readWholeFile(file, 1 << 20, error).value_or("<" + error + ">");
  };
  // Both files are read before the listing, as playing a journal back in place would change them.
  const std::string storeBefore = bytes(store), journalBefore = bytes(store.string() + "-journal");
  auto cutShort = list();
  EXPECT_EQ(cutShort.status, 0) << cutShort.err;
  EXPECT_NE(cutShort.out.find("categorias\tstring\t1"), std::string::npos) << cutShort.out;
  EXPECT_EQ(bytes(store), storeBefore) << "the journal is played back on a copy, not in place";
  EXPECT_EQ(bytes(store.string() + "-journal"), journalBefore);

  const auto files = others();
  // SQLite pages are powers of two from 512 bytes up, so 1000 bytes cannot be a whole number of
  // them. Unlike a single bad row, this ends the listing with status 1.
  std::filesystem::resize_file(store, 1000);
  auto damaged = list();
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.out, "");
  EXPECT_NE(damaged.err.find("cannot be used"), std::string::npos) << damaged.err;
  EXPECT_EQ(others(), files);  // nothing moved aside, nothing made
  EXPECT_EQ(std::filesystem::file_size(store), 1000u);

  // A device or a pipe where the store should be is refused, and never waited on.
  for (const char* kind : {"device", "pipe"}) {
    auto odd = folder.path() / kind;
    std::filesystem::create_directories(odd);
    if (kind == std::string("device")) {
      std::filesystem::create_symlink("/dev/null", odd / "settings.db");
    } else {
      // Opening a pipe for reading normally blocks until a writer appears, and none ever does
      // here, so a listing that simply opened it would hang the test.
      ASSERT_EQ(mkfifo((odd / "settings.db").c_str(), 0600), 0);
    }
    auto refused = runProgram({FRENTE_BINARY, "prefs", "--data", odd.string()});
    EXPECT_EQ(refused.status, 1) << kind;
    EXPECT_NE(refused.err.find("not a regular file"), std::string::npos) << refused.err;
  }

  auto missing = runProgram({FRENTE_BINARY, "prefs", "--data", (data / "none").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
  // A play creates its data folder when there is none; a listing must not.
  EXPECT_FALSE(std::filesystem::exists(data / "none"));
}

TEST_F(HeadlessRunTest, WordsPrintsTheListARoundWouldDrawFrom) {
  auto data = folder.path() / "data";
  std::filesystem::create_directories(data);
  // Mixed in on purpose: Windows line ends, and a last word with no line end at all. The file
  // supplies category 0, so `0,5` gives these 3 words and 50 more, 53 in all. The first must be
  // exactly `uno`, which a leftover carriage return would spoil.
  folder.write("data/list1.txt", "uno\r\ndos\r\ntres");
  struct Case {
    std::string lang, categories;
    size_t count;
    std::string first;
  } cases[] = {
      {"en", "2,7", 245, "Afghanistan"}, {"es", "1", 50, "Venecia"}, {"en", "0,5", 53, "uno"}};
  for (const auto& c : cases) {
    auto run = runProgram({FRENTE_BINARY, "words", "--lang", c.lang, "--categories", c.categories,
                           "--data", data.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    auto words = lines(run.out);
    ASSERT_EQ(words.size(), c.count) << c.categories;
    EXPECT_EQ(words.front(), c.first);
  }
}

// Class-level state starts afresh with every run, so one process can play twice.
TEST_F(HeadlessRunTest, RelaunchingInOneProcessStartsFresh) {
  auto data = folder.path() / "data";
  auto scenario = folder.write("relaunch.txt", "0.5 tap startPressed\n1.0 quit\n");
  for (int launch = 0; launch < 2; ++launch) {
    frente::Options options;
    options.headless = true;
    options.scenario = scenario;
    options.dataDir = data;
    options.seed = 3;
    engine::DeviceInfo device;
    // The AppRun is a temporary, destroyed at the end of this statement, so the first run is torn
    // down before the second is built.
    EXPECT_EQ(frente::AppRun(options, device).run(), 0);
  }
  engine::PrefsStore store(data / "settings.db");
  // The fallbacks `?` and -1 differ from the expected values, so a key that was never stored fails
  // the check.
  EXPECT_EQ(store.GetString("categorias", "?"), "1");
  EXPECT_EQ(store.GetInt("VideoVisto", -1), 0);
}

}  // namespace
