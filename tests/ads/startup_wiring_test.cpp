// The ad layer as the game builds it: on the start-up screen, configured by the stand-in server,
// alive across screen loads, with a banner and an interstitial where the build asks for them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "ads/ad_settings.h"
#include "ads/publi_controller.h"
#include "platform/net/http_client.h"
#include "screens/screens.h"
#include "tests/net/maker_server_process.h"
#include "tests/support/game_fixture.h"
#include "tests/support/wait_for.h"

namespace frente_test {
namespace {

TEST(StartupWiring, TheControllerAndAdaptersServeTheGameScreens) {
  if (!nettest::kMakerServer) GTEST_SKIP() << "no stand-in server in this build";
  // Port 0 lets the system choose a free port, so parallel runs do not collide; the real number is
  // read back below.
  nettest::MakerServer server(
      {"--port", "0", "--app-config", FRENTE_SOURCE_DIR "/tools/maker-server/app_config.json"});
  int port = server.port();
  ASSERT_GT(port, 0);

  GameFixture game;
  engine::HttpClient http;
  // Puts a real HTTP client in place of the fixture's own. Declared after the game and the client,
  // it is destroyed before either of them.
  engine::Binding<engine::Http> boundHttp(game.services().http, http);
  frente::AdSettings settings;
  settings.servers.adServer = "http://127.0.0.1:" + std::to_string(port);
  // Has to come before the first screen is loaded, because the ad layer starts with that screen
  // and needs the address of the server.
  frente::AdSettings::set(settings);
  // Runs a game frame between checks, since replies and ad loads make progress only while the game
  // does.
  auto framesUntil = [&](const std::function<bool()>& done) {
    return frente_test::waitFor(done, [&] { game.frame(); });
  };
  auto shown = [&](const char* name) { return game.world().findActive(name) != nullptr; };

  game.world().loadFirstScene(frente::buildStartupScreen);
  // This log line comes at the end of the chain: the configuration has arrived, the adapters are
  // initialised and Admob has loaded an interstitial. Without it the later steps would have
  // nothing to show.
  ASSERT_TRUE(framesUntil(
      [&] { return game.log().count("aaa: Inter Admob-> HandleAdLoaded event received") > 0; }));
  EXPECT_EQ(game.world().activeScene(), "0_Splash");
  for (const char* name : {"PubliController", "ZelAdmobController", "ZelFacebookController",
                           "ZelVantorAdsController", "ZelNuestraController"}) {
    // Being under the persistent root is what keeps these objects across the screen loads below.
    EXPECT_TRUE(game.world().persistentRoot().find(name)) << name;
  }
  ASSERT_TRUE(frente::PubliController::publiController);
  EXPECT_EQ(frente::PubliController::manejadoresRedes->size(), 4u);

  game.load("Categorias");
  ASSERT_TRUE(framesUntil([&] { return shown("interstitialAdmob") && shown("bannerAdmob"); }));
  ASSERT_TRUE(game.tap("closeInterstitialAdmob"));
  game.load("EscenaJuego");
  // The condition only counts its own calls, so about 90 frames pass in which an unwanted ad would
  // have time to appear.
  framesUntil([n = 0]() mutable { return ++n > 90; });
  EXPECT_FALSE(shown("bannerAdmob"));
  EXPECT_FALSE(shown("interstitialAdmob"));
  EXPECT_TRUE(game.world().persistentRoot().find("PubliController"));
}

}  // namespace
}  // namespace frente_test
