/*
 * Draws frames with simulated ads over a game screen and asks which button a finger would press at
 * a given point. Each test loads and shows ads through the network classes, runs drawn frames so
 * that the layout is current, and then casts a touch into the world. The last test also replaces
 * the world while ads are showing, to check that the networks keep nothing of the old one. Points
 * are in a 540 by 1170 space with y counted from the bottom edge.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/backend/headless_backend.h"
#include "platform/core/resources.h"
#include "platform/sdk/admob_sdk.h"
#include "platform/sdk/audience_network_sdk.h"
#include "platform/sdk/simulated_network.h"
#include "platform/sdk/vantor_ads_sdk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_renderer.h"
#include "tests/sdk/sdk_world.h"

namespace frente_test {
namespace {

using namespace engine::sdk;

// Frames drawn by the software renderer, so touches land on what is on screen.
class SdkAdSurfaceTest : public SdkWorld {
 protected:
  // With no load delay the ads are ready within the few frames each test runs. The fixture's world
  // and the backend use the same 540 by 1170 size, so touch points and drawn places agree.
  SdkAdSurfaceTest() {
    SDL_Init(0);
    TTF_Init();
    backend = std::make_unique<engine::HeadlessBackend>(540, 1170, engine::Vector2{540, 1170}, 60);
    SimulatedNetworkBehaviour quick;
    quick.loadDelaySeconds = 0;
    for (auto n : {engine::sdk::admob::kNetwork, engine::sdk::audience_network::kNetwork,
                   engine::sdk::vantor::kNetwork})
      setSimulatedBehaviour(n, quick);
  }
  // The world belongs to the base class and would otherwise outlive this body. It goes first, then
  // the backend and the cached resources, all while SDL_ttf and SDL are still up, because a font
  // must not be closed after TTF_Quit.
  ~SdkAdSurfaceTest() override {
    world_.reset();
    backend.reset();
    engine::Resources::clear();
    TTF_Quit();
    SDL_Quit();
  }

  void drawnFrames(int count) {
    for (int i = 0; i < count; ++i) {
      frames();
      engine::layoutAndDraw(world(), backend->canvas(), engine::Color::black());
    }
  }

  // A button of the screen, covering all of it.
  void screenButton(std::string name) {
    engine::GameObject& o = world().CreateObject(std::move(name));
    o.rect().stretch();
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>();
  }

  // The name of the button a finger at `point` would press, empty for none.
  std::string pressedAt(engine::Vector2 point) {
    // Starts at the object the touch hits and climbs to the nearest parent with a button. An
    // object without one, such as the shade behind a card, gives an empty name even when a button
    // lies underneath.
    engine::UiInput input(world());
    for (engine::GameObject* o = input.raycast(point); o; o = o->parent())
      if (o->GetComponent<engine::Button>()) return o->name();
    return "";
  }
  engine::Vector2 centreOf(std::string_view name) {
    // Uses the place from the last layout, so the object must be shown and a frame drawn
    // beforehand.
    const engine::Rect& r = shown(name)->rect().worldRect;
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  std::unique_ptr<engine::HeadlessBackend> backend;
};

TEST_F(SdkAdSurfaceTest, CardCoversTheScreenAndItsCloseButtonIsWhatAFingerHits) {
  screenButton("play");
  auto interstitial = admob::InterstitialAd::create("ca-app-pub-1/2");
  interstitial->LoadAd(admob::AdRequest::Builder().Build());
  drawnFrames(1);
  // The card has loaded but has not been shown, so the touch still reaches the screen's button.
  EXPECT_EQ(pressedAt({270, 300}), "play");

  interstitial->Show();
  // A banner that loads while the card shows stays under it.
  auto banner =
      admob::BannerView::create("ca-app-pub-1/3", admob::AdSize::Banner, admob::AdPosition::Bottom);
  banner->LoadAd(admob::AdRequest::Builder().Build());
  drawnFrames(1);
  ASSERT_TRUE(shown("bannerAdmob"));
  EXPECT_EQ(pressedAt(centreOf("closeInterstitialAdmob")), "closeInterstitialAdmob");
  EXPECT_EQ(pressedAt({270, 100}), "") << "the shade takes touches meant for the screen";
  EXPECT_EQ(pressedAt({270, 30}), "") << "nor does the banner come above it";
  // The middle of the screen, 540 / 2 by 1170 / 2, falls on the card itself.
  EXPECT_EQ(pressedAt({270, 585}), "clickInterstitialAdmob");
}

TEST_F(SdkAdSurfaceTest, BannerLiesOverTheScreensBottomEdge) {
  screenButton("play");
  auto banner =
      admob::BannerView::create("ca-app-pub-1/3", admob::AdSize::Banner, admob::AdPosition::Bottom);
  banner->LoadAd(admob::AdRequest::Builder().Build());
  drawnFrames(2);
  // A height of 30 falls inside the banner along the bottom edge, while 120 is above it and
  // reaches the game.
  EXPECT_EQ(pressedAt({270, 30}), "bannerAdmob");
  EXPECT_EQ(pressedAt({270, 120}), "play");
}

TEST_F(SdkAdSurfaceTest, AdsStillOnScreenWhenTheRunEndsGoWithTheWorld) {
  engine::GameObject& adapter = world().CreateObject("adapter");
  auto& rewarded = admob::RewardBasedVideoAd::Instance();
  // This local hides the fixture's shown(), hence this->shown() further down. It holds the
  // subscription that shows the video once it has loaded.
  auto shown = rewarded.OnAdLoaded.subscribe([&] { rewarded.Show(); });
  rewarded.LoadAd(admob::AdRequest::Builder().Build(), "ca-app-pub-1/4");
  auto interstitial = audience_network::InterstitialAd::create("1_3");
  interstitial->Register(adapter);
  // The callback refers to the local pointer, so the frames that deliver the load have to run
  // before the reset below.
  interstitial->InterstitialAdDidLoad = [&] { interstitial->Show(); };
  interstitial->LoadAd();
  vantor::Advertisement::Initialize("1234567", true);
  vantor::Advertisement::Banner::Load(
      "banner", {[] { vantor::Advertisement::Banner::Show("banner"); }, nullptr});
  drawnFrames(3);
  // Letting go of the handle does not take the card away: the check that follows still expects it
  // on screen.
  interstitial.reset();
  ASSERT_TRUE(this->shown("rewardedAdmob") && this->shown("interstitialFacebook") &&
              this->shown("bannerVantor"));
  world_.reset();
  // The networks forgot what they showed: in the next run's world they show afresh, and
  // nothing of the old one is left on screen.
  world_ = std::make_unique<engine::World>(engine::Vector2{540, 1170});
  // Shown without another Initialize or Load, so the loaded banner has to outlast the world it was
  // first shown in.
  vantor::Advertisement::Banner::Show("banner");
  drawnFrames(1);
  EXPECT_NE(this->shown("bannerVantor"), nullptr);
  EXPECT_EQ(this->shown("rewardedAdmob"), nullptr);
  EXPECT_EQ(this->shown("interstitialFacebook"), nullptr);
  vantor::Advertisement::Banner::Hide();
  drawnFrames(1);
  EXPECT_EQ(this->shown("bannerVantor"), nullptr);
  // Dropped by hand so that resetAll runs with no world alive; the destructor's own reset then
  // finds nothing left to do.
  world_.reset();
  engine::ClassState::resetAll();
}

}  // namespace
}  // namespace frente_test
