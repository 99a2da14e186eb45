/*
 * Makes a temporary file next to its target, then fills the folder with similar names and checks
 * which ones the cleanup removes.
 */
#include "platform/core/temporary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(TemporaryFile, IsMadeBesideItsFileAndOnlyStaleOnesOfOurFilesGo) {
  frente_test::TempFolder folder;
  std::string made;
  int fd = engine::createTemporaryFor(folder.path() / "list1.txt", made);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(fs::path(made).parent_path(), folder.path());
  EXPECT_EQ(fs::path(made).filename().string().rfind(".list1.txt.", 0), 0u) << made;

  struct Case {
    std::string name;
    // A name goes when it is a dot, a file name the caller accepts, another dot and six letters or
    // digits. "short" has five and "ab-cd!" has other signs, so both stay.
    bool removed;
  } cases[] = {
      {".recording_2026_01_02_03_04_05_006.mp4.a1B2c3", true},
      {".list1.txt.Zz9yY8", true},
      {"recording_2026_01_02_03_04_05_006.mp4", false},  // a whole film
      {"list1.txt", false},
      {".settings.db.a1B2c3", false},  // not one of ours
      {".list1.txt.short", false},
      {".list1.txt.ab-cd!", false},
      {".list1.txt", false},
  };
  for (const Case& c : cases) folder.write(c.name, "x");
  // Its name fits the pattern and the filter accepts it, so only its being a folder saves it.
  fs::create_directories(folder.path() / ".list1.txt.Dir123");  // a folder is never removed
  frente_test::LogCapture log;
  // The filter sees the target's name, without the leading dot and the random ending.
  int removed = engine::removeStaleTemporaries(folder.path(), [](std::string_view name) {
    return name == "list1.txt" || name.starts_with("recording_");
  });
  EXPECT_EQ(removed, 3);  // the two above and the one made first
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_FALSE(fs::exists(made));
  for (const Case& c : cases) EXPECT_EQ(fs::exists(folder.path() / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(folder.path() / ".list1.txt.Dir123"));
}

}  // namespace
