#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/media/share_sheet.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sample_video.h"
#include "tests/support/test_bus.h"
#include "tests/support/test_portal.h"
#include "tests/support/wait_for.h"

namespace {

namespace fs = std::filesystem;
using frente_test::GameFixture;
using frente_test::TempFolder;

class ShareSheetTest : public ::testing::Test {
 protected:
  static fs::path video() { return frente_test::sharedRecording(); }

  // Frames until the request's outcome reaches the log (the bus answers on its own thread).
  std::string outcome() {
    frente_test::waitFor([this] { return !game.log().lines().empty(); },
                         [this] {
                           game.frame();
                           std::this_thread::sleep_for(std::chrono::milliseconds(5));
                         });
    // If the wait ends without a line, the empty string fails the caller's comparison, where
    // back() on an empty list would be undefined.
    return game.log().lines().empty() ? "" : game.log().lines().back();
  }

  engine::PortalShareSheet sheet(const std::string& address) {
    // The opener captures this, so the sheet must not outlive the fixture. It fills in error even
    // when it reports success; the return value alone decides.
    return engine::PortalShareSheet(game.world(), address,
                                    [this](const std::string& uri, std::string& error) {
                                      opened.push_back(uri);
                                      error = "no file manager";
                                      return openWorks;
                                    });
  }

  GameFixture game;
  frente_test::TestBus bus;
  std::vector<std::string> opened;
  bool openWorks = true;
};

TEST_F(ShareSheetTest, OffersTheFileThroughTheDesktopPortal) {
  // The portal has to be on the bus before share() is called, or the request would take the folder
  // route.
  frente_test::TestPortal portal(bus.address());
  {
    engine::PortalShareSheet sheet(game.world(), bus.address());
    sheet.share(video());
    EXPECT_EQ(outcome(),
              "Share sheet: offered " + video().string() + " to the desktop's applications");
  }
  ASSERT_EQ(portal.calls().size(), 1u);
  EXPECT_EQ(portal.calls()[0].file, fs::canonical(video()).string());
  EXPECT_TRUE(portal.calls()[0].ask);  // the user chooses the application
}

TEST_F(ShareSheetTest, WithoutAPortalTheFolderOpens) {
  struct Case {
    bool openWorks;
    std::string bus;  // empty: the test's bus, where no portal runs
    std::string ending;
  } cases[] = {
      {true, "",
       "opened the folder " + video().parent_path().string() + " with the system instead"},
      {false, "",
       "could not open the folder " + video().parent_path().string() + " either: no file manager"},
      {true, "unix:path=/nonexistent/bus",
       "opened the folder " + video().parent_path().string() + " with the system instead"},
  };
  for (const Case& c : cases) {
    // outcome() returns as soon as the log holds a line, so one left by the previous case would
    // pass for this case's answer.
    game.log().clear();
    opened.clear();
    openWorks = c.openWorks;
    {
      auto shareSheet = sheet(c.bus.empty() ? bus.address() : c.bus);
      bool untaken = false;  // nothing could take it: the game tells the player
      shareSheet.share(video(), [&untaken] { untaken = true; });
      std::string line = outcome();
      EXPECT_TRUE(line.starts_with("Share sheet: no desktop portal answered (")) << line;
      EXPECT_TRUE(line.ends_with(c.ending)) << line;
      // Opening the folder counts as taking the film, so the callback runs only in the second
      // case, where that fails too.
      EXPECT_EQ(untaken, !c.openWorks);
    }
    // The folder is tried exactly once, whether or not it opens, and it is the folder's address,
    // not the film's.
    EXPECT_EQ(opened, std::vector<std::string>{"file://" + video().parent_path().string()});
  }
}

TEST_F(ShareSheetTest, NoFilmIsOfferedWhereverItWouldGo) {
  TempFolder folder;
  // This file exists but holds no film, so checking for existence alone would not refuse it.
  fs::path damaged = folder.write("recording.mp4", "garbage");
  frente_test::TestPortal portal(bus.address());
  engine::PortalShareSheet desktop(game.world(), bus.address());
  for (engine::ShareSheet* sheet :
       {static_cast<engine::ShareSheet*>(&desktop), &engine::ShareSheet::none()}) {
    for (const fs::path& file : {fs::path(), folder.path() / "missing.mp4", damaged}) {
      game.log().clear();
      sheet->share(file);
      // No frame runs between share() and this check, so the refusal must be logged within the
      // call itself.
      ASSERT_EQ(game.log().lines().size(), 1u);
      EXPECT_TRUE(game.log().lines()[0].starts_with("Share sheet: not sharing " + file.string()))
          << game.log().lines()[0];
    }
  }
  // Gives a portal call that was wrongly sent time to arrive before the list is checked.
  game.runFor(0.1);
  EXPECT_TRUE(portal.calls().empty());
  game.log().clear();
  engine::ShareSheet::none().share(video());
  EXPECT_EQ(game.log().lines(),
            std::vector<std::string>{"Share sheet: offering " + video().string() +
                                     " to the device's applications"});
}

}  // namespace
