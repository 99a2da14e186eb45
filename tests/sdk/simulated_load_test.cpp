#include <string>
#include <vector>

#include "platform/sdk/admob_sdk.h"
#include "platform/sdk/audience_network_sdk.h"
#include "platform/sdk/simulated_network.h"
#include "platform/sdk/vantor_ads_sdk.h"
#include "tests/sdk/sdk_world.h"
#include "tests/sdk/vantor_recorder.h"

namespace frente_test {
namespace {

using namespace engine::sdk;
using Fill = SimulatedNetworkBehaviour::Fill;

// The first answer a load got and the frame it came in.
struct Answer {
  int64_t frame = -1;
  std::string text;
  void set(std::string t) {
    if (frame >= 0) return;
    frame = engine::Time::frameCount();
    text = std::move(t);
  }
};

// What keeps an ad and its handlers alive while the test waits.
struct Held {
  std::shared_ptr<void> ad;
  std::vector<engine::Subscription> subscriptions;
};

// Starts load number n of one kind of ad; `owner` is the object Audience Network ads register
// with (none without a world).
using Probe = std::shared_ptr<Held> (*)(Answer&, engine::GameObject* owner, int n);

struct LoadCase {
  const char* name;
  SimulatedNetwork network;
  bool reportsFailure;
  Probe start;
};

template <class Ad>
std::shared_ptr<Held> admobLoad(std::shared_ptr<Ad> ad, Answer& a) {
  auto held = std::make_shared<Held>();
  held->subscriptions.push_back(ad->OnAdLoaded.subscribe([&a] { a.set("loaded"); }));
  held->subscriptions.push_back(ad->OnAdFailedToLoad.subscribe(
      [&a](const admob::AdFailedToLoadEventArgs& e) { a.set("failed: " + e.Message); }));
  ad->LoadAd(admob::AdRequest::Builder().Build());
  held->ad = ad;
  return held;
}

template <class Ad>
std::shared_ptr<Held> fanLoad(std::shared_ptr<Ad> ad, engine::GameObject* owner, Answer& a,
                              std::function<void()>& loaded,
                              std::function<void(const std::string&)>& failed) {
  if (owner) ad->Register(*owner);
  loaded = [&a] { a.set("loaded"); };
  failed = [&a](const std::string& e) { a.set("failed: " + e); };
  ad->LoadAd();
  auto held = std::make_shared<Held>();
  held->ad = ad;
  return held;
}

std::shared_ptr<Held> vantorStarted() {
  vantor::Advertisement::Initialize("1234567", true);
  return std::make_shared<Held>();
}

const LoadCase kCases[] = {
    {"AdmobInterstitial", engine::sdk::admob::kNetwork, true,
     [](Answer& a, engine::GameObject*, int) {
       return admobLoad(admob::InterstitialAd::create("ca-app-pub-1/2"), a);
     }},
    {"AdmobBanner", engine::sdk::admob::kNetwork, true,
     [](Answer& a, engine::GameObject*, int) {
       return admobLoad(admob::BannerView::create("ca-app-pub-1/3", admob::AdSize::Banner,
                                                  admob::AdPosition::Bottom),
                        a);
     }},
    // The shared rewarded video reports no failed load.
    {"AdmobRewarded", engine::sdk::admob::kNetwork, false,
     [](Answer& a, engine::GameObject*, int) {
       auto& video = admob::RewardBasedVideoAd::Instance();
       auto held = std::make_shared<Held>();
       held->subscriptions.push_back(video.OnAdLoaded.subscribe([&a] { a.set("loaded"); }));
       video.LoadAd(admob::AdRequest::Builder().Build(), "ca-app-pub-1/4");
       return held;
     }},
    {"FacebookBanner", engine::sdk::audience_network::kNetwork, true,
     [](Answer& a, engine::GameObject* owner, int) {
       auto ad = audience_network::AdView::create("1_2", audience_network::AdSize::BannerHeight50);
       return fanLoad(ad, owner, a, ad->AdViewDidLoad, ad->AdViewDidFailWithError);
     }},
    {"FacebookInterstitial", engine::sdk::audience_network::kNetwork, true,
     [](Answer& a, engine::GameObject* owner, int) {
       auto ad = audience_network::InterstitialAd::create("1_3");
       return fanLoad(ad, owner, a, ad->InterstitialAdDidLoad, ad->InterstitialAdDidFailWithError);
     }},
    {"FacebookRewarded", engine::sdk::audience_network::kNetwork, true,
     [](Answer& a, engine::GameObject* owner, int) {
       auto ad = audience_network::RewardedVideoAd::create("1_4");
       return fanLoad(ad, owner, a, ad->RewardedVideoAdDidLoad,
                      ad->RewardedVideoAdDidFailWithError);
     }},
    {"VantorPlacement", engine::sdk::vantor::kNetwork, true,
     [](Answer& a, engine::GameObject*, int n) {
       auto held = vantorStarted();
       // The library keeps its listeners; this one goes quiet when its load is done with.
       struct Listener : VantorRecorder {
         std::weak_ptr<Held> held;
         Answer* answer;
         void OnVantorAdsReady(const std::string&) override {
           if (!held.expired()) answer->set("loaded");
         }
         void OnVantorAdsDidError(const std::string& m) override {
           if (!held.expired()) answer->set("failed: " + m);
         }
       };
       auto listener = std::make_shared<Listener>();
       listener->held = held;
       listener->answer = &a;
       vantor::Advertisement::AddListener(listener);
       vantor::Advertisement::Load("video" + std::to_string(n));
       return held;
     }},
    {"VantorBanner", engine::sdk::vantor::kNetwork, true,
     [](Answer& a, engine::GameObject*, int) {
       auto held = vantorStarted();
       vantor::Advertisement::Banner::Load(
           "banner",
           {[&a] { a.set("loaded"); }, [&a](const std::string& m) { a.set("failed: " + m); }});
       return held;
     }},
};

void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << c.name;
}

class SdkLoadTest : public SdkWorld, public ::testing::WithParamInterface<LoadCase> {
 protected:
  void behave(Fill fill, double delay, double fraction = 1) {
    SimulatedNetworkBehaviour b;
    b.fill = fill;
    b.fillFraction = fraction;
    b.loadDelaySeconds = delay;
    b.failureMessage = "Nothing to show";
    setSimulatedBehaviour(GetParam().network, b);
  }
};

TEST_P(SdkLoadTest, AnswersAfterItsDelayWithItsFill) {
  engine::GameObject& owner = world().CreateObject("adapter");
  struct Row {
    Fill fill;
    double delay;
    int frames;  // from the load call to its answer, at 60 frames a second
  };
  const Row rows[] = {
      {Fill::Always, 0.5, 30}, {Fill::Never, 0.5, 30}, {Fill::Always, 0, 1}, {Fill::Never, 2, 120}};
  for (int n = 0; n < 4; ++n) {
    const Row& row = rows[n];
    SCOPED_TRACE(std::to_string(row.delay) + (row.fill == Fill::Always ? " always" : " never"));
    behave(row.fill, row.delay);
    Answer a;
    int64_t start = engine::Time::frameCount();
    auto held = GetParam().start(a, &owner, n);
    EXPECT_EQ(a.frame, -1) << "answered inside the load call";
    frames(row.frames - 1);
    EXPECT_EQ(a.frame, -1) << "answered early";
    frames(1);
    if (row.fill == Fill::Always) {
      EXPECT_EQ(a.text, "loaded");
      EXPECT_EQ(a.frame, start + row.frames);
    } else if (GetParam().reportsFailure) {
      EXPECT_EQ(a.text, "failed: Nothing to show");
      EXPECT_EQ(a.frame, start + row.frames);
    } else {
      frames(60);
      EXPECT_EQ(a.frame, -1);
    }
  }
}

TEST_P(SdkLoadTest, FractionFillFollowsTheRunsSeed) {
  constexpr int kLoads = 16;
  engine::Random::seed(5);
  std::string expected;
  for (int i = 0; i < kLoads; ++i) expected += engine::Random::value() < 0.5 ? 'L' : '-';
  ASSERT_NE(expected.find('L'), std::string::npos);
  ASSERT_NE(expected.find('-'), std::string::npos);

  engine::GameObject& owner = world().CreateObject("adapter");
  behave(Fill::Fraction, 0, 0.5);
  for (int run = 0; run < 2; ++run) {
    engine::Random::seed(5);
    std::string pattern;
    for (int i = 0; i < kLoads; ++i) {
      Answer a;
      auto held = GetParam().start(a, &owner, run * kLoads + i);
      frames();
      pattern += a.text == "loaded" ? 'L' : '-';
    }
    EXPECT_EQ(pattern, expected) << "run " << run;
  }
}

TEST_P(SdkLoadTest, WithoutAWorldALoadIsLoggedAndNeverAnswers) {
  world_.reset();
  Answer a;
  auto held = GetParam().start(a, nullptr, 0);
  EXPECT_TRUE(logged("no world is running"));
  world_ = std::make_unique<engine::World>(engine::Vector2{540, 1170});
  frames(120);
  EXPECT_EQ(a.frame, -1);
}

INSTANTIATE_TEST_SUITE_P(Networks, SdkLoadTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace frente_test
