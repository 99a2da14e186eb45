/*
 * Checks where log lines go while a LogSinks object is alive, by capturing the test's own stderr
 * or stdout and reading the files written. Each test builds the sinks in an inner scope, logs one
 * line of each severity, and compares after the scope has closed. A window run keeps plain lines
 * off the terminal unless the terminal is its log; a timed run prints everything.
 */
#include "app/log_sinks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/whole_file.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Log;
using frente::LogSinks;
namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::string error;
  return engine::readWholeFile(file, 1 << 20, error).value_or("<" + error + ">");
}

// These texts are repeated in the two constants below and must change together with them.
void writeOneOfEach() {
  Log::write("Down");
  Log::warning("Sprite not found: sprites/x");
  Log::error("Settings could not be saved to s.db (disk full)");
}

constexpr const char* kAll =
    "Down\nSprite not found: sprites/x\nSettings could not be saved to s.db (disk full)\n";
constexpr const char* kWarningsAndErrors =
    "Sprite not found: sprites/x\nSettings could not be saved to s.db (disk full)\n";

TEST(LogSinks, TheWindowShowsWarningsAndErrorsAndLogsEveryLineWhereLogSays) {
  struct Case {
    const char* name;
    const char* log;       // --log, relative to the folder; null when not given
    const char* terminal;  // what stderr shows
    std::string file;      // the file that gets every line; empty for none
  };
  const Case cases[] = {
      {"default", nullptr, kWarningsAndErrors, "data/frente.log"},
      {"to the terminal", "-", kAll, ""},
      {"to a file", "chosen.log", kWarningsAndErrors, "chosen.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frente_test::TempFolder folder;
    fs::path data = folder.path() / "data";
    fs::create_directory(data);
    std::optional<fs::path> log;
    // A lone `-` is passed on as it is; joined to the folder it would become an ordinary file
    // path.
    if (c.log) log = c.log == std::string("-") ? fs::path("-") : folder.path() / c.log;
    testing::internal::CaptureStderr();
    {
      LogSinks sinks(LogSinks::Kind::Window, data, log);
      writeOneOfEach();
    }
    Log::error("after the run");  // reaches nothing: the run's sinks are gone
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.terminal);
    if (!c.file.empty()) {
      EXPECT_EQ(contents(folder.path() / c.file), kAll);
    }
    // The default file appears only when no log was chosen, not beside a chosen one.
    EXPECT_EQ(fs::exists(data / "frente.log"), c.file == "data/frente.log");
  }
}

TEST(LogSinks, AWindowLogFileThatCannotOpenLeavesEveryLineOnTheTerminal) {
  frente_test::TempFolder folder;
  // The parent folder is never created, which is what makes opening the file fail.
  fs::path missing = folder.path() / "no such folder" / "chosen.log";
  testing::internal::CaptureStderr();
  {
    LogSinks sinks(LogSinks::Kind::Window, folder.path(), missing);
    writeOneOfEach();
  }
  // The notice comes first, then all three lines, `Down` included, which the terminal would not
  // show had the file opened.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Log file \"" + missing.string() + "\" could not be opened\n" + kAll);
}

TEST(LogSinks, HeadlessPrintsEveryLineTimedAndLogFileKeepsACopy) {
  frente_test::TempFolder folder;
  fs::path copy = folder.path() / "copy.log";
  for (const fs::path& log : {fs::path("-"), copy}) {
    SCOPED_TRACE(log);
    testing::internal::CaptureStdout();
    {
      LogSinks sinks(LogSinks::Kind::Timed, folder.path(), log);
      writeOneOfEach();
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" Down\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" Sprite not found: sprites/x\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" Settings could not be saved to s.db (disk full)\n"), std::string::npos)
        << out;
  }
  // An exact match: the file's copy carries no times, while the searches above begin at the space
  // after the time.
  EXPECT_EQ(contents(copy), kAll);
  EXPECT_FALSE(fs::exists("-"));  // the terminal, never a file of that name
}

}  // namespace
