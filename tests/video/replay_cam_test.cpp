#include "video/replay_cam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/time.h"
#include "platform/media/cameras.h"
#include "platform/media/microphones.h"
#include "platform/media/recorders.h"
#include "platform/media/system_cameras.h"
#include "platform/media/tone_microphone.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/covering_view.h"
#include "tests/media/probe_file.h"
#include "tests/support/game_fixture.h"
#include "tests/support/wait_for.h"
#include "video/mobile_cam.h"

namespace {

using engine::PlayerPrefs;
using frente::ReplayCam;

// The one microphone of the device, kept so a test can see whether it still runs.
class OneMicrophone final : public engine::Microphones {
 public:
  std::vector<std::shared_ptr<engine::AudioDevice>> devices() override { return {tone}; }
  std::shared_ptr<engine::ToneMicrophone> tone = std::make_shared<engine::ToneMicrophone>();
};

// Recorders writing into a folder that does not exist, as on a data folder that went away.
class LostFolderRecorders final : public engine::Recorders {
 public:
  explicit LostFolderRecorders(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::unique_ptr<engine::MP4Recorder> create(int w, int h, float fps, int rate, int channels,
                                              int bitRate, int key) override {
    return std::make_unique<engine::MP4Recorder>(w, h, fps, rate, channels, bitRate, key, folder_);
  }

 private:
  std::filesystem::path folder_;
};

// The films on disk, whole or still being written under their temporary names.
std::vector<std::filesystem::path> films(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find("recording_") != std::string::npos)
      found.push_back(entry.path());
  return found;
}

// A small phone (a 90 x 194 film) with a front camera, a microphone and a real recorder.
class ReplayCamTest : public testing::Test {
 protected:
  ReplayCamTest() {
    game.services().cameras.bind(&cameras);
    game.services().microphones.bind(&microphone);
    game.services().recorders.bind(&recorders);
    game.device().screenWidth = 180;
    game.device().screenHeight = 390;
  }

  // The round screen, with a video panel whose buttons start disabled.
  ReplayCam& start() {
    game.load("EscenaJuego");
    ReplayCam& replay = *game.world().FindObjectOfType<ReplayCam>();
    replay.panel = &game.world().CreateObject("TestPanel");
    replay.panel->SetActive(false);
    for (auto** holder : {&replay.panelPlay, &replay.panelCompartir}) {
      *holder = &game.world().CreateObject("TestButton");
      (*holder)->AddComponent<engine::Button>().interactable = false;
    }
    game.frame();
    return replay;
  }
  // Frames of a round that runs no faster than the recorder keeps up with (the game never
  // waits for it; a test that runs a hundred times faster than a phone has to).
  void film(ReplayCam& replay, double seconds, double dt) {
    double end = engine::Time::unscaledTime() + seconds - 1e-9;
    while (engine::Time::unscaledTime() < end) {
      game.frame(dt);
      while (replay.videoRecorder && replay.cameraInput &&
             replay.videoRecorder->framesWaiting() > 1)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // Frames until the film is finished (the encoder's thread hands it back).
  void waitForFinish(ReplayCam& replay) {
    ASSERT_TRUE(framesUntil([&] { return !replay.videoRecorder; }));
  }
  // Frames of 1/30 s, giving other threads a moment each, until `done` holds.
  template <class F>
  bool framesUntil(F done) {
    return frente_test::waitFor(done, [this] {
      game.frame(1.0 / 30);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  size_t logged(const std::string& line) { return game.log().count(line); }

  // A phone drawing and updating 30 times a second, one update a frame.
  frente_test::GameFixture game{1, 180, 390, 30};
  engine::SystemCameras cameras{engine::MediaDeviceSettings{}, true};
  OneMicrophone microphone;
  engine::Mp4Recorders recorders;
};

TEST_F(ReplayCamTest, FilmsTheRoundWithSoundThenMarksTheFileAndShowsThePanel) {
  PlayerPrefs::SetInt("borrar", 1);  // an earlier film, already gone
  PlayerPrefs::SetString("borrarRuta", (game.data() / "gone.mp4").string());
  ReplayCam& replay = start();
  EXPECT_EQ(replay.videoWidth, 90);
  EXPECT_EQ(replay.videoHeight, 194);
  EXPECT_EQ(PlayerPrefs::GetInt("borrar", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("borrarRuta", ""), "0");
  EXPECT_TRUE(microphone.tone->isRunning());

  film(replay, 34.9, 1.0 / 30);
  EXPECT_EQ(logged("audioInput dispose"), 0u);
  film(replay, 0.2, 1.0 / 30);
  EXPECT_EQ(logged("audioInput dispose"), 1u);
  EXPECT_EQ(logged("cameraInput dispose"), 1u);
  EXPECT_FALSE(microphone.tone->isRunning());
  waitForFinish(replay);
  EXPECT_EQ(logged("videoRecorder dispose"), 1u);

  ASSERT_EQ(films(game.data()).size(), 1u);
  std::string film = films(game.data())[0].string();
  EXPECT_EQ(replay.ruta, film);
  EXPECT_EQ(PlayerPrefs::GetInt("borrar", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetString("borrarRuta", ""), film);
  EXPECT_TRUE(replay.panel->activeSelf());
  EXPECT_TRUE(replay.panelPlay->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(replay.panelCompartir->GetComponent<engine::Button>()->interactable);

  auto probed = frente_test::probeFile(film);
  EXPECT_EQ(probed.videoCodec, "h264");
  EXPECT_EQ(probed.width, 90);
  EXPECT_EQ(probed.height, 194);
  EXPECT_NEAR(probed.seconds, 35, 0.1);
  EXPECT_EQ(probed.frameTimes.size(), 1050u);  // every 1/30 s of it
  EXPECT_EQ(probed.audioCodec, "aac");
  EXPECT_EQ(probed.sampleRate, 44100);
  EXPECT_EQ(probed.channels, 1);
}

// What covers the game as a view of its own (an ad's card, the app-events screen) is not filmed:
// the film holds the game's last picture meanwhile. Its time follows the round's: where the
// game's time stood still under the cover, so does the film's, and every frame of it is there.
TEST_F(ReplayCamTest, AViewOverTheGameIsNotFilmedAndTheFilmKeepsTheRoundsLength) {
  struct Case {
    const char* name;
    bool gameStandsStill;
    size_t frames;
  } cases[] = {{"the game runs on", false, 1050 - 150}, {"the game stands still", true, 1050}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayCam& replay = start();  // a second round deletes the first one's film
    film(replay, 10, 1.0 / 30);
    auto& world = game.world();
    engine::GameObject& cover = world.CreateObject("cover", &world.persistentRoot());
    cover.AddComponent<engine::CoveringView>();
    if (c.gameStandsStill) engine::Time::timeScale = 0;
    film(replay, 5, 1.0 / 30);
    engine::Time::timeScale = 1;
    world.Destroy(cover);
    film(replay, c.gameStandsStill ? 25.1 : 20.1, 1.0 / 30);
    waitForFinish(replay);
    ASSERT_EQ(films(game.data()).size(), 1u);
    auto probed = frente_test::probeFile(films(game.data())[0]);
    EXPECT_EQ(probed.frameTimes.size(), c.frames);
    EXPECT_NEAR(probed.seconds, 35, 0.1);
  }
}

TEST_F(ReplayCamTest, ARoundOfSixtySecondsStopsFilmingSixtyFiveSecondsAfterTheScreenStarts) {
  PlayerPrefs::SetInt("Tiempo", 60);
  start();
  game.runFor(64.9, 0.1);
  EXPECT_EQ(logged("audioInput dispose"), 0u);
  game.runFor(0.2, 0.1);
  EXPECT_EQ(logged("audioInput dispose"), 1u);
}

TEST_F(ReplayCamTest, FilmingSwitchedOffOpensNothingAndLeavesTheDeletionPairAlone) {
  PlayerPrefs::SetInt("RecordVideo", 0);
  PlayerPrefs::SetInt("borrar", 1);
  PlayerPrefs::SetString("borrarRuta", "kept");
  ReplayCam& replay = start();
  game.runFor(40, 0.1);
  EXPECT_FALSE(replay.videoRecorder);
  EXPECT_FALSE(game.world().FindObjectOfType<frente::MobileCam>()->cameraTexture);
  EXPECT_FALSE(microphone.tone->isRunning());
  EXPECT_EQ(PlayerPrefs::GetInt("borrar", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetString("borrarRuta", ""), "kept");
  EXPECT_EQ(logged("audioInput dispose"), 0u);
  EXPECT_TRUE(films(game.data()).empty());
}

TEST_F(ReplayCamTest, LeavingTheRoundWhileFilmingStopsTheMicrophoneAndDeletesThePartialFile) {
  start();
  game.runFor(3, 1.0 / 30);
  EXPECT_EQ(films(game.data()).size(), 1u);
  game.load("Categorias");
  game.frame();
  EXPECT_FALSE(microphone.tone->isRunning());
  EXPECT_TRUE(films(game.data()).empty());
  EXPECT_EQ(PlayerPrefs::GetInt("borrar", 0), 0);
}

TEST_F(ReplayCamTest, PlayingAgainDeletesTheEarlierFilmStillMarked) {
  auto earlier = game.data() / "recording_2026_01_01_10_00_00_000.mp4";
  std::ofstream(earlier) << "film";
  PlayerPrefs::SetInt("borrar", 1);
  PlayerPrefs::SetString("borrarRuta", earlier.string());
  start();
  EXPECT_FALSE(std::filesystem::exists(earlier));
  EXPECT_EQ(PlayerPrefs::GetInt("borrar", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("borrarRuta", ""), "0");
}

// Faults of the devices around the recording: the round goes on; a film that could not be
// written is neither kept nor marked, and the panel stays hidden.
TEST_F(ReplayCamTest, AFolderThatCannotBeWrittenLeavesNoFilmNoMarkAndNoPanel) {
  LostFolderRecorders lost(game.data() / "gone");
  engine::Binding<engine::Recorders> bound(game.services().recorders, lost);
  ReplayCam& replay = start();
  game.runFor(36, 0.1);
  waitForFinish(replay);
  size_t failures = 0;
  for (auto& line : game.log().lines()) failures += line.starts_with("Recording failed");
  EXPECT_EQ(failures, 1u);
  EXPECT_EQ(logged("videoRecorder dispose"), 0u);
  EXPECT_EQ(PlayerPrefs::GetInt("borrar", 0), 0);
  EXPECT_FALSE(replay.panel->activeSelf());
  EXPECT_TRUE(replay.ruta.empty());
}

TEST_F(ReplayCamTest, ACameraThatStopsMidRoundIsLoggedOnceAndTheRoundIsStillFilmed) {
  engine::MediaDeviceSettings failing;
  failing.cameraFailsAfter = 2;
  engine::SystemCameras shortLived(failing, true);
  engine::Binding<engine::Cameras> bound(game.services().cameras, shortLived);
  ReplayCam& replay = start();
  auto& camera = *game.world().FindObjectOfType<frente::MobileCam>()->cameraTexture;
  ASSERT_TRUE(framesUntil([&] { return !camera.isPlaying(); }));
  film(replay, 36, 0.1);
  waitForFinish(replay);
  EXPECT_EQ(logged("Camera Front camera stopped: End of file"), 1u);
  EXPECT_TRUE(replay.panel->activeSelf());
  EXPECT_EQ(films(game.data()).size(), 1u);
}

}  // namespace
