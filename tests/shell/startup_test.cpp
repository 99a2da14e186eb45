#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/store/player_prefs.h"
#include "screens/screens.h"
#include "shell/dontdestroy.h"
#include "shell/init_script.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::PlayerPrefs;
using frente::initScript;

TEST(QualityClass, FirstMatchingTestDecides) {
  struct Case {
    int gpu, cores, mhz, ram, expected;
  } cases[] = {
      {512, 8, 3000, 8000, 360},   // little graphics memory
      {2048, 4, 3000, 8000, 360},  // 12000 MHz of processor in all
      {2048, 4, 3001, 8000, 540},  // just over
      {2048, 8, 2000, 3000, 480},  // little system memory
      {1024, 8, 2000, 4000, 480},  // exactly 1024 MB of graphics memory
      {2048, 8, 2000, 4000, 540},
  };
  for (const auto& c : cases)
    EXPECT_EQ(initScript::qualityClass(c.gpu, c.cores, c.mhz, c.ram), c.expected)
        << c.gpu << " " << c.cores << "x" << c.mhz << " " << c.ram;
}

class StartupTest : public ::testing::Test {
 protected:
  // One launch on the given device: the start-up screen's work, then the menu.
  void launch(engine::DeviceInfo device) {
    device.persistentDataPath = game.data();
    game.device() = device;
    game.world().loadFirstScene(frente::buildStartupScreen);
    game.frame();
    game.frame();
  }
  frente_test::GameFixture game;
};

TEST_F(StartupTest, PreparesTheSettingsAndOpensTheMenu) {
  PlayerPrefs::SetInt("VideoVisto", 2);
  PlayerPrefs::SetString("categorias", "5,9");
  engine::DeviceInfo device;
  device.systemLanguage = "Spanish";
  device.screenWidth = device.screenHeight = 800;
  launch(device);
  EXPECT_EQ(game.world().activeScene(), "0_Splash");
  EXPECT_EQ(PlayerPrefs::GetInt("VideoVisto", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("categorias", ""), "1");
  EXPECT_EQ(PlayerPrefs::GetInt("DeviceLanguage", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Landscape", -1), 0);  // square is not landscape
  EXPECT_TRUE(PlayerPrefs::HasKey("CalidadMaxima"));
}

TEST_F(StartupTest, LanguageIsDetectedOnlyOnce) {
  PlayerPrefs::SetInt("DeviceLanguage", 0);
  engine::DeviceInfo device;
  device.systemLanguage = "Spanish";
  device.screenWidth = 1170;
  device.screenHeight = 540;
  launch(device);
  EXPECT_EQ(PlayerPrefs::GetInt("DeviceLanguage", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Landscape", -1), 1);
}

TEST_F(StartupTest, ALeftoverVideoIsDeletedOnce) {
  // A file of the player's beside the data folder, which a stored path must never reach.
  frente_test::TempFolder outside;
  const std::filesystem::path theirs = outside.write("recording_9.mp4", "their video");
  struct Case {
    std::filesystem::path path;  // in the data folder unless absolute
    bool create;
    const char* logStart;  // nullptr: nothing logged
  } cases[] = {
      {"recording_1.mp4", true, nullptr},
      {"recording_2.mp4", false, nullptr},  // already gone: no error
      {"gone/recording_3.mp4", false, "Error deleting "},
      {theirs, false, "Error deleting "},  // never outside our own folder
  };
  for (const auto& c : cases) {
    std::filesystem::path file = game.data() / c.path;  // an absolute path stays as it is
    if (c.create) std::ofstream(file) << "video";
    PlayerPrefs::SetInt("borrar", 1);
    PlayerPrefs::SetString("borrarRuta", file.string());
    game.log().clear();
    launch({});
    EXPECT_EQ(PlayerPrefs::GetInt("borrar", -1), 0) << c.path;
    EXPECT_EQ(game.world().activeScene(), "0_Splash");
    if (c.create) {
      EXPECT_FALSE(std::filesystem::exists(file)) << c.path;
    }
    bool logged = false;
    for (auto& line : game.log().lines()) logged |= line.starts_with("Error deleting ");
    EXPECT_EQ(logged, c.logStart != nullptr) << c.path;
  }
  std::ifstream kept(theirs);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "their video");
}

TEST_F(StartupTest, OnlyOneSurvivorAfterLoadingItsScreenAgain) {
  launch({});
  game.load("0_Splash");
  game.load("0_Splash");
  game.frame();
  int survivors = 0;
  game.world().forEachActive([&](engine::GameObject& o) {
    survivors += o.GetComponent<frente::dontdestroy>() != nullptr;
  });
  EXPECT_EQ(survivors, 1);
  EXPECT_NE(frente::dontdestroy::instance, nullptr);
}

}  // namespace
