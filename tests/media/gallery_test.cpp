/*
 * Saves real, damaged and missing recordings into a gallery folder under a temporary home, and
 * checks the returned path, the files on disk and the log together. A save that works returns the
 * path of the copy; one that fails returns an empty path and leaves one log line with the reason.
 * The last test is apart from this: it works out the user's videos folder from the home and config
 * folders it is given.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "platform/media/gallery.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_video.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::FolderGallery;
using frente_test::LogCapture;
using frente_test::TempFolder;

class GalleryTest : public ::testing::Test {
 protected:
  static fs::path video() { return frente_test::sharedRecording(); }

  TempFolder home;
  // Members are built in the order they are declared, so home must stay above gallery, which takes
  // its path. The fixture does not make the Videos folder: a first save has to work without it.
  FolderGallery gallery{home.path() / "Videos"};
  LogCapture log;
};

TEST_F(GalleryTest, CopiesKeepingTheOriginalAndNeverOverwriting) {
  fs::path first = gallery.save(video(), "");
  fs::path second = gallery.save(video(), "");
  EXPECT_EQ(first, home.path() / "Videos" / video().filename());
  // The count starts at 2, since the file without a number is the first. The name is written out
  // here, so this test depends on what the shared recording is called.
  EXPECT_EQ(second, home.path() / "Videos" / "recording_2026_01_02_03_04_05_006 (2).mp4");
  EXPECT_TRUE(fs::exists(video()));
  EXPECT_EQ(fs::file_size(first), fs::file_size(video()));
  EXPECT_EQ(fs::file_size(second), fs::file_size(video()));
  EXPECT_EQ(log.count("Gallery: saved " + video().string() + " as " + first.string()), 1u);

  // Something else already under the next name stays as it was.
  home.write("Videos/recording_2026_01_02_03_04_05_006 (3).mp4", "mine");
  // The plain name, (2) and (3) are all taken by now, so the search must go on to (4).
  fs::path third = gallery.save(video(), "");
  EXPECT_EQ(third.filename(), "recording_2026_01_02_03_04_05_006 (4).mp4");
  // Four bytes is the length of "mine": the file in the way was not replaced.
  EXPECT_EQ(fs::file_size(home.path() / "Videos/recording_2026_01_02_03_04_05_006 (3).mp4"), 4u);
}

TEST_F(GalleryTest, AnAlbumIsAFolderInsideTheGallery) {
  EXPECT_EQ(gallery.save(video(), "Frente"),
            home.path() / "Videos" / "Frente" / video().filename());
  // An album must be one plain folder name. A parent step or a slash gives an empty path, and the
  // check below shows that no folder was made outside the gallery.
  for (const char* bad : {"..", "../elsewhere", "a/b"}) {
    EXPECT_TRUE(gallery.save(video(), bad).empty()) << bad;
  }
  EXPECT_FALSE(fs::exists(home.path() / "elsewhere"));
}

TEST_F(GalleryTest, NoVideoNoCopy) {
  fs::path damaged = home.write("damaged.mp4", std::string(4096, 'x'));
  fs::path truncated = home.path() / "truncated.mp4";
  fs::copy_file(video(), truncated);
  // The first 600 bytes are those of a real recording, so this file begins like a video but is not
  // whole, unlike the damaged one, which is no video from its first byte.
  fs::resize_file(truncated, 600);
  for (const fs::path& file : {fs::path(), home.path() / "missing.mp4", damaged, truncated}) {
    // Cleared for each file, so that the count of one below belongs to this save alone.
    log.clear();
    EXPECT_TRUE(gallery.save(file, "").empty()) << file;
    ASSERT_EQ(log.lines().size(), 1u) << file;
    EXPECT_TRUE(log.lines()[0].starts_with("Gallery: not saving " + file.string() + ": "))
        << log.lines()[0];
  }
  EXPECT_FALSE(fs::exists(home.path() / "Videos" / "damaged.mp4"));
  EXPECT_FALSE(fs::exists(home.path() / "Videos" / "truncated.mp4"));
}

// A disk that fills up during the copy (the file size limit fails the writes as a full disk
// would): the system's reason is logged, and no half copy stays.
TEST_F(GalleryTest, ACopyThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  const fs::path film = video();  // made before the limit, which is for the copy alone
  fs::path saved;
  {
    // The limit lasts until the end of this block, so the checks run without it. The recording has
    // to be larger than these 4096 bytes, or the copy would succeed.
    frente_test::FileSizeLimit full(4 * 1024);
    saved = gallery.save(film, "");
  }
  EXPECT_TRUE(saved.empty());
  ASSERT_EQ(log.lines().size(), 1u);
  // Going past a file size limit gives EFBIG, where a disk that is really full would give ENOSPC;
  // the message expected here is the limit's.
  EXPECT_EQ(log.lines()[0], "Gallery: could not save " + video().string() + " to " +
                                (home.path() / "Videos").string() + ": " +
                                std::generic_category().message(EFBIG));
  EXPECT_FALSE(fs::exists(home.path() / "Videos" / video().filename()));
}

TEST_F(GalleryTest, AnUnwritableGalleryIsLogged) {
  // A plain file holds the folder's name, so the folder cannot be made.
  home.write("Videos", "a file where the folder should be");
  EXPECT_TRUE(gallery.save(video(), "").empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("Gallery: not saving ")) << log.lines()[0];
}

TEST(UserVideosFolder, FollowsTheUserDirsFile) {
  struct Case {
    const char* entry;  // nullptr: no user-dirs.dirs
    const char* expected;
  } cases[] = {
      {nullptr, "/home/ana/Videos"},
      {"XDG_VIDEOS_DIR=\"$HOME/Películas\"", "/home/ana/Películas"},
      {"XDG_VIDEOS_DIR=\"/srv/films\"", "/srv/films"},
      {"XDG_VIDEOS_DIR=\"$HOME/\"", "/home/ana/Videos"},  // switched off
      {"# XDG_VIDEOS_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/Music\"", "/home/ana/Videos"},
      {"XDG_VIDEOS_DIR=\"relative/path\"", "/home/ana/Videos"},
  };
  // $HOME stands for the home folder passed in. An entry that is only the home folder, is
  // commented out or is relative counts as none, and the answer falls back to Videos under home.
  for (const Case& c : cases) {
    TempFolder config;
    if (c.entry) config.write("user-dirs.dirs", std::string(c.entry) + "\n");
    EXPECT_EQ(engine::userVideosFolder("/home/ana", config.path().c_str()), c.expected)
        << (c.entry ? c.entry : "no file");
  }
  // With no home folder there is nothing to build on, and the path is empty.
  EXPECT_EQ(engine::userVideosFolder(nullptr, nullptr), fs::path());
  TempFolder home;
  fs::create_directories(home.path() / ".config");
  home.write(".config/user-dirs.dirs", "XDG_VIDEOS_DIR=\"$HOME/Clips\"\n");
  // A config folder that is not absolute is ignored, and .config under home is read instead.
  EXPECT_EQ(engine::userVideosFolder(home.path().c_str(), "not/absolute"), home.path() / "Clips");
}

}  // namespace
