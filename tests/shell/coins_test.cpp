#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/categorias_script.h"
#include "platform/store/player_prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/coins_controller.h"
#include "shell/video_incentivado.h"
#include "tests/ads/ads_fixture.h"

namespace frente_test {
namespace {

using engine::PlayerPrefs;
using frente::CoinsController;
using frente::videoIncentivado;

// The menu's coins and the category screen's video offer, with a controller whose one rewarded
// network is under the test's control.
class RewardsTest : public AdsTest {
 protected:
  void SetUp() override {
    admob = &red("Admob");
    arrancar();
    configurar();
  }
  CoinsController& menu() {
    game.load("0_Splash");
    return *game.world().FindObjectOfType<CoinsController>();
  }
  videoIncentivado& categories() {
    game.load("Categorias");
    return *game.world().FindObjectOfType<videoIncentivado>();
  }
  static std::string balance(const CoinsController& coins) {
    return coins.GetComponent<engine::Text>()->text;
  }
  static std::string rewardLabel(const CoinsController& coins) {
    return coins.botonRecompensa->GetComponentInChildren<engine::Text>()->text;
  }
  void videoReady(const std::string& red) { publi().IncentivadoCargado(red); }
  void rewarded(const std::string& red) { publi().RecompensaIncentivado(red); }

  RedDePrueba* admob = nullptr;
};

TEST_F(RewardsTest, MenuShowsTheStoredBalance) {
  const std::pair<int, const char*> cases[] = {
      {0, "Coins: 0"}, {41, "Coins: 41"}, {-5, "Coins: -5"}};
  EXPECT_EQ(balance(menu()), "Coins: 0");  // nothing stored
  EXPECT_EQ(game.log().count("aaa Coinscontroller-16: Agregando callbacks a PubliController... "),
            1u);
  for (auto [stored, shown] : cases) {
    PlayerPrefs::SetInt("Coins", stored);
    CoinsController& coins = menu();
    EXPECT_EQ(balance(coins), shown);
    EXPECT_FALSE(coins.botonRecompensa->activeSelf());
  }
}

TEST_F(RewardsTest, EachNetworkWithAVideoShowsOnTheCoinButtonAndARewardPaysOneCoin) {
  PlayerPrefs::SetInt("Coins", 3);
  CoinsController& coins = menu();
  const std::string initial = rewardLabel(coins);
  videoReady("Admob");
  videoReady("Facebook");
  EXPECT_TRUE(coins.botonRecompensa->activeSelf());
  EXPECT_EQ(rewardLabel(coins), initial + "Admob Lista! Facebook Lista! ");
  EXPECT_EQ(game.log().count("aaa Coinscontroller-24: activarBotonRecompensa(): Facebook"), 1u);

  ASSERT_TRUE(game.tap("botonRecompensa"));
  EXPECT_EQ(admob->llamadas.back(), "incentivado 0");
  rewarded("Admob");
  EXPECT_EQ(game.log().count("aaa Coinscontroller-33: sumarMonedasPorRecompensa(): Admob"), 1u);
  EXPECT_FALSE(coins.botonRecompensa->activeSelf());
  EXPECT_EQ(rewardLabel(coins), "Mostrar Incentivado Admob (+1 Coin)");
  EXPECT_EQ(balance(coins), "Coins: 4");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("VideoVisto", 0), 0);  // the coins do not widen the categories
}

// Each video shown from the coin button, rewarded or closed early, asks for the next one, and
// the button comes back when it is ready; a tap that finds no video says so.
TEST_F(RewardsTest, TheCoinButtonComesBackAfterEveryVideoAndSaysWhenThereIsNone) {
  CoinsController& coins = menu();
  game.frame();
  auto preloads = [&] {
    return std::count(admob->llamadas.begin(), admob->llamadas.end(), "preload");
  };
  for (bool reward : {true, true, false}) {
    SCOPED_TRACE(reward ? "rewarded" : "closed early");
    videoReady("Admob");
    ASSERT_TRUE(coins.botonRecompensa->activeSelf());
    admob->llamadas.clear();
    ASSERT_TRUE(game.tap("botonRecompensa"));
    EXPECT_EQ(admob->llamadas, std::vector<std::string>{"incentivado 0"});
    EXPECT_FALSE(coins.botonRecompensa->activeSelf());  // while the video plays
    if (reward) rewarded("Admob");
    game.runFor(0.1);  // the video has gone
    EXPECT_EQ(preloads(), 1);
  }
  EXPECT_EQ(balance(coins), "Coins: 2");

  videoReady("Admob");
  admob->sirveIncentivado = false;
  admob->llamadas.clear();
  ASSERT_TRUE(game.tap("botonRecompensa"));
  game.frame();
  EXPECT_TRUE(admob->llamadas.empty());
  EXPECT_EQ(game.world().findActive("Toast")->GetComponentInChildren<engine::Text>()->text,
            "No video right now");
}

TEST_F(RewardsTest, TheLargestBalanceStaysPut) {
  PlayerPrefs::SetInt("Coins", INT_MAX);
  CoinsController& coins = menu();
  coins.sumarMoneda();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), INT_MAX);
  EXPECT_EQ(balance(coins), "Coins: " + std::to_string(INT_MAX));
}

TEST_F(RewardsTest, MenuLogsInterstitialsOpeningAndClosing) {
  menu();
  publi().InterstitialOpened("Vantor");
  publi().InterstitialCerrado("Vantor");
  EXPECT_EQ(lineas("bbb"),
            (std::vector<std::string>{"bbb: Inter abierto: Vantor", "bbb: Inter cerrado: Vantor"}));
}

TEST_F(RewardsTest, OfferPreloadsEnablesWatchingAndEachRewardAllowsOneMoreCategory) {
  admob->llamadas.clear();
  videoIncentivado& offer = categories();
  EXPECT_EQ(std::count(admob->llamadas.begin(), admob->llamadas.end(), "preload"), 1);
  EXPECT_FALSE(offer.botonVideo->interactable);
  videoReady("Admob");
  EXPECT_TRUE(offer.botonVideo->interactable);

  auto& screen = *game.world().FindObjectOfType<frente::categoriasScript>();
  for (int id : {2, 3, 4}) ASSERT_TRUE(game.tap("marcarCategoria" + std::to_string(id)));
  EXPECT_EQ(PlayerPrefs::GetString("categorias", ""), "1,2,3");
  ASSERT_TRUE(screen.panelVideo->activeSelf());
  ASSERT_TRUE(game.tap("VerVideo"));
  EXPECT_EQ(admob->llamadas.back(), "incentivado 0");
  rewarded("Admob");
  EXPECT_TRUE(offer.panelVideoRewarded->activeSelf());
  EXPECT_FALSE(offer.panelVideoRewarded2->activeSelf());
  rewarded("Admob");
  EXPECT_EQ(PlayerPrefs::GetInt("VideoVisto", 0), 2);
  admob->llamadas.clear();
  ASSERT_TRUE(game.tap("cerrarPanelVideo"));
  for (int id : {4, 5, 6}) ASSERT_TRUE(game.tap("marcarCategoria" + std::to_string(id)));
  EXPECT_EQ(PlayerPrefs::GetString("categorias", ""), "1,2,3,4,5");
  // The offer is back for one more video, usable once the networks have a new one.
  EXPECT_TRUE(screen.panelVideo->activeSelf());
  EXPECT_TRUE(offer.panelVideoRewarded2->activeSelf());
  EXPECT_FALSE(offer.panelVideoRewarded->activeSelf());
  EXPECT_EQ(std::count(admob->llamadas.begin(), admob->llamadas.end(), "preload"), 1);
  EXPECT_FALSE(game.tap("VerVideo"));
  videoReady("Admob");
  EXPECT_TRUE(game.tap("VerVideo"));
}

// A reward is saved the moment it is granted: the game may be killed right after the video.
TEST_F(RewardsTest, ARewardIsOnDiskAtOnce) {
  PlayerPrefs::SetInt("Coins", 6);
  PlayerPrefs::Save();
  struct Case {
    const char* screen;
    const char* key;
    int expected;
  } cases[] = {{"Categorias", "VideoVisto", 1}, {"0_Splash", "Coins", 7}};
  for (const Case& c : cases) {
    game.load(c.screen);
    rewarded("Admob");
    engine::PrefsStore onDisk(game.data() / "settings.db", engine::PrefsStore::Access::ReadOnly);
    EXPECT_EQ(onDisk.GetInt(c.key, 0), c.expected) << c.screen;
  }
}

// Handlers listen only while their screen lives, and a screen loaded again listens once.
TEST_F(RewardsTest, LeftScreensStopListening) {
  const size_t before = publi().OnIncentivadoCargado.size();
  for (int visit = 0; visit < 3; ++visit) {
    menu();
    EXPECT_EQ(publi().OnIncentivadoCargado.size(), before + 1);
    EXPECT_EQ(publi().OnInterstitialClosed.size(), before + 1);
    categories();
    EXPECT_EQ(publi().DarRecompensaIncentivado.size(), before + 1);
  }
  PlayerPrefs::SetInt("Coins", 0);
  rewarded("Admob");  // only the category screen is there to hear it
  EXPECT_EQ(PlayerPrefs::GetInt("VideoVisto", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 0);
}

}  // namespace
}  // namespace frente_test
