/*
 * Checks the order in which simulated AdMob ads report what happens to them, and when they appear
 * on screen. Listeners write event names into one list while the tests load, show and tap ads, and
 * running frames moves the simulation on. Events are expected from those frames and not from
 * inside the call that causes them, so a test runs frames before it compares the list.
 */
#include <string>
#include <vector>

#include "platform/sdk/admob_sdk.h"
#include "platform/sdk/simulated_network.h"
#include "tests/sdk/sdk_world.h"

namespace frente_test {
namespace {

using namespace engine::sdk;
using namespace engine::sdk::admob;

// The npa extra set to 1 is how AdMob is asked for non-personalised ads; the banner test looks for
// it both in the log and on the banner.
AdRequest request(bool nonPersonalised = false) {
  AdRequest::Builder builder;
  if (nonPersonalised) builder.AddExtra("npa", "1");
  return builder.Build();
}

class SdkAdmobTest : public SdkWorld {
 protected:
  // No delay by default, so one frames() call completes a load. Tests that need a load in progress
  // put the standard behaviour back.
  SdkAdmobTest() {
    SimulatedNetworkBehaviour quick;
    quick.loadDelaySeconds = 0;
    setSimulatedBehaviour(engine::sdk::admob::kNetwork, quick);
  }

  std::vector<std::string> heard;
  // Keeps the subscriptions for as long as the fixture. Declared after heard, it is destroyed
  // first, so no handler is left holding a list that is gone.
  std::vector<engine::Subscription> subscriptions;

  void listen(engine::Event<>& event, std::string name) {
    // The name is captured by copy because the parameter ends with this call, long before the
    // event fires.
    subscriptions.push_back(event.subscribe([this, name] { heard.push_back(name); }));
  }
  // A template, so it serves any ad class that has these four events under the same names.
  template <class Ad>
  void listenAll(Ad& ad) {
    listen(ad.OnAdLoaded, "loaded");
    listen(ad.OnAdOpening, "opening");
    listen(ad.OnAdClosed, "closed");
    listen(ad.OnAdLeavingApplication, "leaving");
  }
};

TEST_F(SdkAdmobTest, InterstitialShowsOnlyWhenLoadedAndReportsItsCard) {
  auto interstitial = InterstitialAd::create("ca-app-pub-1/2");
  listenAll(*interstitial);

  // Showing too early only writes a log line, and the early call is not remembered: the later load
  // does not bring up a card by itself.
  interstitial->Show();
  frames();
  EXPECT_FALSE(shown("interstitialAdmob"));
  EXPECT_TRUE(logged("the interstitial has not loaded"));

  interstitial->LoadAd(request());
  frames();
  ASSERT_TRUE(interstitial->IsLoaded());
  interstitial->Show();
  EXPECT_FALSE(interstitial->IsLoaded()) << "one load serves one show";
  // Show uses up the load at once, but the opening event waits for the next frame, so the list
  // still holds one entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded"})) << "opening inside Show";
  // The owner moves on to a new interstitial; the shown one still reports.
  interstitial.reset();
  frames();
  ASSERT_TRUE(shown("interstitialAdmob"));
  EXPECT_TRUE(tap("clickInterstitialAdmob"));
  EXPECT_TRUE(tap("closeInterstitialAdmob"));
  frames();
  EXPECT_FALSE(shown("interstitialAdmob"));
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
}

TEST_F(SdkAdmobTest, BannerShowsAtTheBottomOnceLoadedAndSurvivesScreenLoads) {
  world().registerScene("next", [](engine::World& w) { w.CreateObject("screen"); });
  auto banner = BannerView::create("ca-app-pub-1/3", AdSize::Banner, AdPosition::Bottom);
  listenAll(*banner);
  banner->LoadAd(request(true));
  EXPECT_FALSE(shown("bannerAdmob"));
  frames();
  ASSERT_TRUE(shown("bannerAdmob"));
  engine::Rect at = placeOf("bannerAdmob");
  EXPECT_FLOAT_EQ(at.y, 0);
  // Centred across the screen: half of 540 is 270. A y of 0 is the bottom edge.
  EXPECT_FLOAT_EQ(at.x + at.width / 2, 270);
  EXPECT_FLOAT_EQ(at.height, 75);
  EXPECT_NE(textsOf("bannerAdmob").find("non-personalised ads"), std::string::npos);
  EXPECT_TRUE(logged("extras npa=1"));

  // The new scene replaces the screen's objects, but the banner has to stay and still take a tap.
  world().LoadScene("next");
  frames();
  EXPECT_TRUE(shown("bannerAdmob"));
  EXPECT_TRUE(tap("bannerAdmob"));
  frames();
  // The single tap accounts for the last three events, in this order.
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));

  banner->Destroy();
  frames();
  EXPECT_FALSE(shown("bannerAdmob"));
}

TEST_F(SdkAdmobTest, BannerDestroyedWhileLoadingNeverShows) {
  // Restores the standard load time, so that after 10 frames the load is still running when the
  // banner is destroyed. The 120 frames that follow are enough for a load to finish, as the last
  // test shows, so a late arrival would be noticed.
  setSimulatedBehaviour(engine::sdk::admob::kNetwork, {});
  auto banner = BannerView::create("ca-app-pub-1/3", AdSize::Banner, AdPosition::Bottom);
  listenAll(*banner);
  banner->LoadAd(request());
  frames(10);
  banner->Destroy();
  frames(120);
  EXPECT_FALSE(shown("bannerAdmob"));
  EXPECT_TRUE(heard.empty());
}

TEST_F(SdkAdmobTest, RewardComesOnlyAtTheEndOfTheVideo) {
  struct Row {
    const char* name;
    double timeScale;
    int closeAfterFrames;
    int rewards;
  };
  for (Row row : {Row{"closed early", 1, 120, 0}, Row{"watched", 1, 301, 1},
                  Row{"watched while the game is paused", 0, 301, 1}}) {
    SCOPED_TRACE(row.name);
    // At a scale of 0 the game stands still, yet the reward is due after the same 301 frames, so
    // the video must not run on scaled time.
    engine::Time::timeScale = row.timeScale;
    auto& video = RewardBasedVideoAd::Instance();
    int rewards = 0;
    // Both subscriptions belong to the row because their handlers refer to its locals, while the
    // video object is shared by all rows.
    auto loaded = video.OnAdLoaded.subscribe([&] { video.Show(); });
    auto rewarded = video.OnAdRewarded.subscribe([&](const Reward& r) {
      EXPECT_EQ(r.Type, "coins");
      EXPECT_EQ(r.Amount, 10);
      ++rewards;
    });
    video.LoadAd(request(), "ca-app-pub-1/4");
    frames();
    ASSERT_TRUE(shown("rewardedAdmob"));
    // The 2 stands for the single frames() calls before and after: 1 + 299 + 1 makes 301, and 1 +
    // 118 + 1 makes 120. The zero check therefore falls one frame before the close.
    frames(row.closeAfterFrames - 2);
    EXPECT_EQ(rewards, 0) << "before the end";
    frames();
    EXPECT_TRUE(tap("closeRewardedAdmob"));
    frames();
    EXPECT_FALSE(shown("rewardedAdmob"));
    EXPECT_EQ(rewards, row.rewards);
    EXPECT_FALSE(video.IsLoaded());
  }
}

TEST_F(SdkAdmobTest, RewardedVideoLoadsOnceWhileALoadRunsAndShowsOnlyWhenLoaded) {
  setSimulatedBehaviour(engine::sdk::admob::kNetwork, {});
  auto& video = RewardBasedVideoAd::Instance();
  listen(video.OnAdLoaded, "loaded");
  video.Show();
  // Three requests during one load must end in a single loaded event. The Show before them is
  // refused, so nothing appears when the load completes.
  for (int i = 0; i < 3; ++i) video.LoadAd(request(), "ca-app-pub-1/4");
  frames(120);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));
  EXPECT_FALSE(shown("rewardedAdmob"));
  EXPECT_TRUE(logged("the rewarded video has not loaded"));
}

}  // namespace
}  // namespace frente_test
