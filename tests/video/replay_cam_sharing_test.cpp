#include <gtest/gtest.h>

#include <algorithm>

#include "platform/media/gallery.h"
#include "platform/media/movie_player.h"
#include "platform/media/share_sheet.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/toast_message.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sample_video.h"
#include "video/replay_cam.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using frente::ReplayCam;

class SharedFiles final : public engine::ShareSheet {
 public:
  std::vector<fs::path> offered;
  bool anyoneTakesIt = true;

 protected:
  void offer(const fs::path& video, Untaken untaken) override {
    offered.push_back(video);
    if (!anyoneTakesIt) untaken();
  }
};

// The round screen with filming off, at its results, given a finished film as the recorder would
// hand it over.
class ReplayCamSharingTest : public ::testing::Test {
 protected:
  ReplayCamSharingTest() {
    PlayerPrefs::SetInt("RecordVideo", 0);
    PlayerPrefs::SetInt("Tiempo", 1);  // a short round: a film comes when the results show
    game.services().shareSheet.bind(&shared);
    game.services().gallery.bind(&gallery);
    game.services().moviePlayer.bind(&player);
    game.load("EscenaJuego");
    game.frame();
    game.runFor(7);  // countdown and round
    cam = game.world().FindObjectOfType<ReplayCam>();
  }
  fs::path finishedFilm() {
    fs::path film = game.data() / "recording_2026_05_06_07_08_09_010.mp4";
    fs::copy_file(frente_test::sharedRecording(), film);
    cam->OnReplay(film.string());
    game.frame();
    return film;
  }
  bool interactable(const char* name) {
    auto* button = game.world().findActive(name)->GetComponent<engine::Button>();
    return button->interactable;
  }
  bool rateUsShown() { return game.world().findActive("RateUsPanel") != nullptr; }

  frente_test::GameFixture game;
  frente_test::TempFolder videos;
  SharedFiles shared;
  engine::FolderGallery gallery{videos.path()};
  engine::InGameMoviePlayer player{false, "FredokaOne-Regular"};
  ReplayCam* cam = nullptr;
};

TEST_F(ReplayCamSharingTest, TheFinishedFilmOpensThePanel) {
  EXPECT_FALSE(game.world().findActive("panelVideo"));
  fs::path film = finishedFilm();
  EXPECT_EQ(game.log().count("Saved recording to: " + film.string()), 1u);
  EXPECT_TRUE(game.world().findActive("panelVideo"));
  EXPECT_TRUE(interactable("Preview"));
  EXPECT_TRUE(interactable("Compartir"));
  EXPECT_EQ(PlayerPrefs::GetInt("borrar", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetString("borrarRuta", ""), film.string());

  ASSERT_TRUE(game.tap("Preview"));
  game.frame();
  EXPECT_TRUE(game.world().findActive("MoviePlayer"));
  ASSERT_TRUE(game.tap("MovieClose"));
  game.frame();
  ASSERT_TRUE(game.tap("Guardar"));
  EXPECT_TRUE(fs::exists(videos.path() / film.filename()));
  EXPECT_TRUE(fs::exists(film));
}

TEST_F(ReplayCamSharingTest, EveryShareCountsTowardsTheRatingPrompt) {
  fs::path film = finishedFilm();
  // Nothing stored: the prompt comes with shares 2, 6 and 8.
  std::vector<int> prompts, asks;
  for (int share = 1; share <= 8; ++share) {
    ASSERT_TRUE(game.tap("Compartir"));
    game.frame();
    if (rateUsShown()) {
      prompts.push_back(share);
      asks.push_back(PlayerPrefs::GetInt("NumToAsk", 0));
      ASSERT_TRUE(game.tap("CloseRateUs"));
      game.frame();
    }
  }
  EXPECT_EQ(prompts, (std::vector<int>{2, 6, 8}));
  EXPECT_EQ(asks, (std::vector<int>{4, 2, 4}));
  EXPECT_EQ(shared.offered, std::vector<fs::path>(8, film));

  // A stored count of 3 or more comes back to 2 after its prompt.
  PlayerPrefs::SetInt("NumToAsk", 3);
  PlayerPrefs::SetInt("NumTimesShared", 2);
  ASSERT_TRUE(game.tap("Compartir"));
  EXPECT_EQ(PlayerPrefs::GetInt("NumToAsk", 0), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("NumTimesShared", -1), 0);

  // Once rated, the count only grows.
  game.frame();
  ASSERT_TRUE(game.tap("CloseRateUs"));
  PlayerPrefs::SetInt("IsRated", 1);
  for (int share = 1; share <= 5; ++share) ASSERT_TRUE(game.tap("Compartir"));
  game.frame();
  EXPECT_FALSE(rateUsShown());
  EXPECT_EQ(PlayerPrefs::GetInt("NumTimesShared", 0), 5);
}

TEST_F(ReplayCamSharingTest, AShareNothingCanTakeSaysSo) {
  finishedFilm();
  shared.anyoneTakesIt = false;
  ASSERT_TRUE(game.tap("Compartir"));
  game.frame();
  EXPECT_EQ(shared.offered.size(), 1u);
  EXPECT_EQ(cam->aviso->txt->text, "No app can share the video here");
}

TEST_F(ReplayCamSharingTest, BackDeletesTheFilmOnce) {
  fs::path film = finishedFilm();
  cam->AtrasPulsado();
  EXPECT_FALSE(fs::exists(film));
  EXPECT_EQ(PlayerPrefs::GetInt("borrar", -1), 0);
  game.log().clear();
  cam->AtrasPulsado();
  EXPECT_TRUE(game.log().lines().empty());
}

TEST_F(ReplayCamSharingTest, WithoutAFilmNothingHappensButALogLine) {
  cam->Preview();
  cam->Guardar();
  cam->Compartir();
  game.frame();
  EXPECT_FALSE(game.world().findActive("MoviePlayer"));
  EXPECT_TRUE(shared.offered.empty());
  EXPECT_EQ(game.log().count("Gallery: not saving : no file"), 1u);
  EXPECT_EQ(game.log().count("Share sheet: not sharing : no file"), 1u);
  EXPECT_EQ(std::count_if(
                game.log().lines().begin(), game.log().lines().end(),
                [](const std::string& l) { return l.starts_with("Movie player: cannot play "); }),
            1);
}

}  // namespace
