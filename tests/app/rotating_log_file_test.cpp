/*
 * Takes a size-limited log through rotation, in mid-run and at launch, and reads back the current
 * file and the `.1` beside it. Rotation replaces the previous `.1`, so `the oldest` is lost.
 */
#include "app/rotating_log_file.h"

#include <gtest/gtest.h>

#include "platform/core/whole_file.h"
#include "tests/support/temp_folder.h"

namespace {

std::string contents(const std::filesystem::path& file) {
  std::string error;
  return engine::readWholeFile(file, 1 << 20, error).value_or("<" + error + ">");
}

TEST(RotatingLogFile, KeepsOneOldFileAndNeverGrowsPastItsSize) {
  frente_test::TempFolder folder;
  auto file = folder.path() / "frente.log";
  folder.write("frente.log.1", "the oldest\n");
  {
    frente::RotatingLogFile log(file, 20);
    ASSERT_TRUE(log.isOpen());
    log.write("first line");  // 11 bytes
    log.write("second");      // 7: 18 in all
    log.write("third line");  // would pass 20: a new file
    log.write("fourth");
  }
  // The third line would have made 18 + 11 = 29 bytes. In the new file it and `fourth` take 11 + 7
  // = 18, so no second rotation follows.
  EXPECT_EQ(contents(file.string() + ".1"), "first line\nsecond\n");
  EXPECT_EQ(contents(file), "third line\nfourth\n");

  // A file already full at launch is rotated before the first line.
  folder.write("frente.log", std::string(25, 'x'));
  frente::RotatingLogFile again(file, 20);
  again.write("new run");
  EXPECT_EQ(contents(file), "new run\n");
  EXPECT_EQ(contents(file.string() + ".1"), std::string(25, 'x'));
}

}  // namespace
