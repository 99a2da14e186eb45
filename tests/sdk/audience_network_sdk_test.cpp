#include <string>
#include <vector>

#include "platform/sdk/audience_network_sdk.h"
#include "platform/sdk/simulated_network.h"
#include "tests/sdk/sdk_world.h"

namespace frente_test {
namespace {

using namespace engine::sdk;
using namespace engine::sdk::audience_network;

class SdkAudienceNetworkTest : public SdkWorld {
 protected:
  SdkAudienceNetworkTest() : adapter(world().CreateObject("adapter")) {
    SimulatedNetworkBehaviour quick;
    quick.loadDelaySeconds = 0;
    setSimulatedBehaviour(engine::sdk::audience_network::kNetwork, quick);
  }

  std::function<void()> note(std::string name) {
    return [this, name] { heard.push_back(name); };
  }

  std::shared_ptr<InterstitialAd> interstitial() {
    auto ad = InterstitialAd::create("1_3");
    ad->Register(adapter);
    ad->InterstitialAdDidLoad = note("loaded");
    ad->InterstitialAdWillLogImpression = note("impression");
    ad->InterstitialAdWillClose = note("close");
    ad->LoadAd();
    return ad;
  }

  engine::GameObject& adapter;
  std::vector<std::string> heard;
};

TEST_F(SdkAudienceNetworkTest, InterstitialShowsOnceAndMayBeDisposedAsItCloses) {
  auto first = interstitial();
  EXPECT_FALSE(first->Show()) << "not loaded yet";
  frames();
  ASSERT_TRUE(first->Show());
  EXPECT_FALSE(first->Show()) << "already shown";
  // As the adapter does: the next one loads while this one shows, and this one disposes
  // itself when it closes.
  std::weak_ptr<InterstitialAd> closing = first;
  first->InterstitialAdWillClose = [this, closing] {
    heard.push_back("close");
    if (auto ad = closing.lock()) ad->Dispose();
  };
  first.reset();
  auto second = interstitial();
  frames();
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "impression", "loaded"}));
  EXPECT_TRUE(tap("closeInterstitialFacebook"));
  frames();
  EXPECT_FALSE(shown("interstitialFacebook"));
  EXPECT_TRUE(closing.expired());
  EXPECT_EQ(heard.back(), "close");
  ASSERT_TRUE(second->Show());
  frames();
  EXPECT_TRUE(shown("interstitialFacebook"));
}

TEST_F(SdkAudienceNetworkTest, RewardedVideoLogsItsImpressionAsItShowsAndClosesAtAnyTime) {
  auto video = RewardedVideoAd::create("1_4");
  video->Register(adapter);
  video->RewardedVideoAdDidLoad = note("loaded");
  video->RewardedVideoAdWillLogImpression = note("impression");
  video->RewardedVideoAdDidClick = note("click");
  video->RewardedVideoAdDidClose = note("close");
  EXPECT_FALSE(video->Show());
  video->LoadAd();
  frames();
  ASSERT_TRUE(video->Show());
  frames();
  EXPECT_TRUE(tap("clickRewardedFacebook"));
  EXPECT_TRUE(tap("closeRewardedFacebook"));
  frames();
  EXPECT_FALSE(shown("rewardedFacebook"));
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "impression", "click", "close"}));
}

TEST_F(SdkAudienceNetworkTest, BannerShowsWhereItIsToldAndGoesWhenDisposed) {
  auto banner = AdView::create("1_2", AdSize::BannerHeight50);
  banner->Register(adapter);
  banner->AdViewDidLoad = [&] { banner->Show(AdUtility::height() - 50); };
  banner->AdViewWillLogImpression = note("impression");
  banner->AdViewDidClick = note("click");
  EXPECT_DOUBLE_EQ(AdUtility::height(), 780);
  banner->LoadAd();
  frames(2);
  ASSERT_TRUE(shown("bannerFacebook"));
  engine::Rect at = placeOf("bannerFacebook");
  EXPECT_FLOAT_EQ(at.y, 0) << "on the bottom edge";
  EXPECT_FLOAT_EQ(at.width, 540);
  EXPECT_FLOAT_EQ(at.height, 75);
  EXPECT_TRUE(tap("bannerFacebook"));
  frames();
  EXPECT_EQ(heard, (std::vector<std::string>{"impression", "click"}));

  banner->Dispose();
  frames();
  EXPECT_FALSE(shown("bannerFacebook"));
  EXPECT_FALSE(banner->Show(0));
  banner->LoadAd();
  frames();
  EXPECT_TRUE(logged("cannot load 1_2: it was disposed"));
}

TEST_F(SdkAudienceNetworkTest, CallbacksReachOnlyALiveRegisteredObject) {
  struct Row {
    const char* name;
    bool registered;
    bool ownerDestroyed;
    const char* log;
  };
  for (Row row : {Row{"registered", true, false, ""},
                  Row{"never registered", false, false, "is not registered with an object"},
                  Row{"owner gone", true, true, "was registered with is gone"}}) {
    SCOPED_TRACE(row.name);
    log_.clear();
    engine::GameObject& owner = world().CreateObject("owner");
    auto ad = InterstitialAd::create("1_3");
    if (row.registered) ad->Register(owner);
    bool loaded = false;
    ad->InterstitialAdDidLoad = [&] { loaded = true; };
    ad->LoadAd();
    if (row.ownerDestroyed) world().Destroy(owner);
    frames();
    EXPECT_EQ(loaded, !*row.log);
    if (*row.log) {
      EXPECT_TRUE(logged(row.log));
    }
  }
}

TEST_F(SdkAudienceNetworkTest, DisposedWhileLoadingItNeverAnswers) {
  auto ad = interstitial();
  ad->Dispose();
  frames(5);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(ad->Show());
}

}  // namespace
}  // namespace frente_test
