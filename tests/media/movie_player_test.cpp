/*
 * Tests film playback at two levels, on short films made for the purpose. The decoder tests ask
 * for pictures by time and drain the sound that was decoded on the way. The player tests run the
 * whole view inside a game fixture: they open a film, let game time pass in frames, press the
 * controls by name and read back the position, the labels and the layout. Both levels must refuse
 * files that are not whole films and say why.
 */
#include <gtest/gtest.h>

#include "platform/device/back_key.h"
#include "platform/media/movie_decoder.h"
#include "platform/media/movie_player.h"
#include "platform/ui/text.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sample_video.h"

namespace {

namespace fs = std::filesystem;
using engine::MovieControls;
using engine::MoviePlayerView;
using engine::MovieScaling;
using frente_test::GameFixture;
using frente_test::TempFolder;

// Two seconds of 160x120 test picture with a tone, made once for all the player's tests.
class Films : public ::testing::Test {
 protected:
  // gtest calls this before the first test of each suite, so the decoder suite and the player
  // suite that derives from this class each get their own films. TearDownTestSuite deletes the
  // folder in between.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    frente_test::makeSampleVideo(folder_->path() / "film.mp4", 2, 160, 120, true);
    frente_test::makeSampleVideo(folder_->path() / "silent.mp4", 1, 96, 160, false);
  }
  static void TearDownTestSuite() { delete folder_; }
  static fs::path film() { return folder_->path() / "film.mp4"; }
  static fs::path silent() { return folder_->path() / "silent.mp4"; }
  static inline TempFolder* folder_ = nullptr;
};

using MovieDecoderTest = Films;

TEST_F(MovieDecoderTest, PicturesAndSoundFollowTheClock) {
  std::string error;
  auto decoder = engine::MovieDecoder::open(film(), error);
  ASSERT_TRUE(decoder) << error;
  EXPECT_EQ(decoder->width(), 160);
  EXPECT_EQ(decoder->height(), 120);
  EXPECT_NEAR(decoder->duration(), 2.0, 0.1);
  EXPECT_EQ(decoder->sampleRate(), 44100);

  // The result says whether a new picture came on show, not whether decoding worked, which is why
  // false is right for 0.01 below.
  EXPECT_TRUE(decoder->decodeUntil(0));
  EXPECT_EQ(decoder->pictureTime(), 0);
  auto first = decoder->picture();
  EXPECT_FALSE(decoder->decodeUntil(0.01));  // the same picture is still on show
  EXPECT_TRUE(decoder->decodeUntil(1.0));
  EXPECT_NEAR(decoder->pictureTime(), 1.0, 1.0 / 30 + 1e-6);
  EXPECT_NE(decoder->picture(), first);  // the test picture moves
  // About a second of sound has come out on the way (the file interleaves it with the pictures).
  double soundSeconds =
      decoder->takeSound().size() / double(decoder->sampleRate() * decoder->channels());
  // The sound is counted in single values, so it is divided by rate times channels: at 44100 a
  // second, two channels would make 88200 values one second. The bounds are wide because sound is
  // stored in pieces among the pictures; the upper one still shows that the film was not read to
  // its end.
  EXPECT_GT(soundSeconds, 0.8);
  EXPECT_LT(soundSeconds, 1.8);

  decoder->seek(0.5);
  // The time asked for is earlier than the last picture's, so this succeeds only if the seek took
  // the decoder back.
  EXPECT_TRUE(decoder->decodeUntil(0.5));
  EXPECT_NEAR(decoder->pictureTime(), 0.5, 1.0 / 30 + 1e-6);
  EXPECT_FALSE(decoder->ended());
  // Far past the end: decoding stops at the last picture, which stays on show.
  decoder->decodeUntil(10);
  EXPECT_TRUE(decoder->ended());
  EXPECT_GT(decoder->pictureTime(), 1.9);
}

TEST_F(MovieDecoderTest, RefusesWhatIsNoFilm) {
  TempFolder folder;
  fs::path truncated = folder.path() / "truncated.mp4";
  fs::copy_file(film(), truncated);
  fs::resize_file(truncated, 500);
  for (const fs::path& file :
       {folder.path() / "missing.mp4", folder.write("text.mp4", "not a film at all"), truncated}) {
    // Declared inside the loop, so a reason left by one file cannot pass for the next one's.
    std::string error;
    EXPECT_FALSE(engine::MovieDecoder::open(file, error)) << file;
    EXPECT_FALSE(error.empty()) << file;
  }
}

// A damaged film (found by fuzzing) whose mono sound turns into 21 channels midway: every piece
// of sound keeps the shape the film opened with.
TEST(MovieDecoderDamage, SoundKeepsItsShapeWhenTheStreamChangesChannels) {
  std::string error;
  auto decoder = engine::MovieDecoder::open(
      fs::path(FRENTE_SOURCE_DIR) / "tests/media/films/sound_turns_21_channels.mp4", error);
  ASSERT_TRUE(decoder) << error;
  ASSERT_TRUE(decoder->hasSound());
  EXPECT_EQ(decoder->channels(), 1);
  size_t samples = 0;
  // Sound is taken after each step of a tenth of a second, and the sizes add up to the total
  // because takeSound hands over each piece once. The step limit ends the loop even if the film
  // never reports its end.
  for (int step = 0; step < 20 && !decoder->ended(); ++step) {
    decoder->decodeUntil(step * 0.1);
    samples += decoder->takeSound().size();
  }
  EXPECT_EQ(decoder->channels(), 1);
  // Had the second piece kept its 21 channels, the total would be 1024 + 21 * 1024 = 22528 values
  // instead of 2048.
  EXPECT_EQ(samples, 2u * 1024);  // its two pieces of sound, both as mono
}

class MoviePlayerTest : public Films {
 protected:
  // Starts the film and runs one frame before looking for the view. Null means that the player
  // refused the file, so callers must check it before use.
  MoviePlayerView* open(const fs::path& file, MovieScaling scaling = MovieScaling::AspectFit) {
    if (!player.play(file, engine::Color::black(), MovieControls::Full, scaling)) return nullptr;
    game.frame();
    return game.world().FindObjectOfType<MoviePlayerView>();
  }
  std::string shownTime() {
    return game.world().findActive("MovieElapsed")->GetComponent<engine::Text>()->text;
  }
  // The game is declared before the player, so it is built first and outlives it.
  GameFixture game;
  engine::InGameMoviePlayer player{false, "FredokaOne-Regular"};
};

TEST_F(MoviePlayerTest, PlaysPausesSeeksAndRestartsAtTheEnd) {
  MoviePlayerView* view = open(film());
  ASSERT_TRUE(view);
  EXPECT_EQ(game.log().count("Movie player: playing " + film().string()), 1u);
  EXPECT_EQ(game.world().findActive("MovieTotal")->GetComponent<engine::Text>()->text, "0:02");
  game.runFor(1.1);
  EXPECT_NEAR(view->position(), 1.1, 0.05);
  EXPECT_EQ(shownTime(), "0:01");

  ASSERT_TRUE(game.tap("MoviePlayPause"));
  EXPECT_TRUE(view->paused());
  double at = view->position();
  game.runFor(0.5);
  // Compared exactly: a paused film must not move at all while game time goes on.
  EXPECT_EQ(view->position(), at);

  // A touch in the middle of the seek bar goes to the middle of the film.
  game.swipe(0, 0, "MovieSeekBar");
  EXPECT_NEAR(view->position(), 1.0, 0.1);  // the film lasts two seconds
  ASSERT_TRUE(game.tap("MoviePlayPause"));
  // About one second of film is left, so three seconds run past the end. The view then pauses by
  // itself, with its position exactly at the duration.
  game.runFor(3);
  EXPECT_TRUE(view->paused());
  EXPECT_NEAR(view->position(), 2.0, 0.1);
  EXPECT_EQ(view->position(), view->duration());
  EXPECT_EQ(shownTime(), "0:02");
  ASSERT_TRUE(game.tap("MoviePlayPause"));  // from the end, play starts again
  EXPECT_FALSE(view->paused());
  EXPECT_EQ(view->position(), 0);
}

TEST_F(MoviePlayerTest, ClosesByButtonBackKeyOrScreenChange) {
  struct Case {
    const char* how;
    std::function<void(GameFixture&)> close;
  } cases[] = {
      {"close button", [](GameFixture& g) { EXPECT_TRUE(g.tap("MovieClose")); }},
      {"back key", [](GameFixture&) { engine::BackKey::pressed().invoke(); }},
      {"screen change", [](GameFixture& g) { g.load("Categorias"); }},
  };
  // Each way of closing gets a newly opened film, and one frame to take effect before the check.
  for (const Case& c : cases) {
    ASSERT_TRUE(open(film())) << c.how;
    c.close(game);
    game.frame();
    EXPECT_FALSE(game.world().findActive("MoviePlayer")) << c.how;
  }
}

TEST_F(MoviePlayerTest, TheFilmKeepsItsShapeOnTheScreen) {
  // The film is scaled by 540 / 96 = 5.625 to match the width or 1170 / 160 = 7.3125 to match the
  // height. AspectFit takes the smaller, giving a height of 160 * 5.625 = 900; AspectFill takes
  // the larger, giving a width of 96 * 7.3125 = 702, wider than the screen. Fill uses both and
  // gives up the shape.
  struct Case {
    MovieScaling scaling;
    float width, height;  // on a 540x1170 screen, for a 96x160 film
  } cases[] = {
      {MovieScaling::AspectFit, 540, 900},
      {MovieScaling::AspectFill, 702, 1170},
      {MovieScaling::Fill, 540, 1170},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(open(silent(), c.scaling));
    const engine::Rect& r = game.world().findActive("MovieFilm")->rect().worldRect;
    EXPECT_NEAR(r.width, c.width, 1);
    EXPECT_NEAR(r.height, c.height, 1);
    EXPECT_NEAR(r.x + r.width / 2, 270, 1);  // centred
    EXPECT_NEAR(r.y + r.height / 2, 585, 1);
    // Closes this film before the next case, so that the search for MovieFilm finds only the new
    // one.
    engine::BackKey::pressed().invoke();
    game.frame();
  }
}

TEST_F(MoviePlayerTest, ADamagedFileOpensNothing) {
  TempFolder folder;
  fs::path damaged = folder.write("recording.mp4", std::string(2000, '\0'));
  EXPECT_FALSE(open(damaged));
  // A frame passes first, so a view that was still about to appear would be caught.
  game.frame();
  EXPECT_FALSE(game.world().findActive("MoviePlayer"));
  ASSERT_EQ(game.log().lines().size(), 1u);
  EXPECT_TRUE(game.log().lines()[0].starts_with("Movie player: cannot play " + damaged.string()))
      << game.log().lines()[0];
}

}  // namespace
