#include <string>
#include <vector>

#include "platform/sdk/simulated_network.h"
#include "platform/sdk/vantor_ads_sdk.h"
#include "tests/sdk/sdk_world.h"
#include "tests/sdk/vantor_recorder.h"

namespace frente_test {
namespace {

using namespace engine::sdk;
using namespace engine::sdk::vantor;
using Heard = std::vector<std::string>;

class SdkVantorTest : public SdkWorld {
 protected:
  SdkVantorTest() : recorder(VantorRecorder::addTo()) {
    SimulatedNetworkBehaviour quick;
    quick.loadDelaySeconds = 0;
    setSimulatedBehaviour(engine::sdk::vantor::kNetwork, quick);
  }

  VantorRecorder& recorder;
};

TEST_F(SdkVantorTest, NothingLoadsBeforeAValidStart) {
  Advertisement::Initialize("game-7", false);
  Advertisement::Load("video");
  std::string bannerError;
  Advertisement::Banner::Load("banner", {nullptr, [&](const std::string& m) { bannerError = m; }});
  frames();
  EXPECT_EQ(recorder.heard,
            (Heard{"error Initialization failed: game id 'game-7' is not a number",
                   "error Vantor Ads is not initialized, placement video cannot load"}));
  EXPECT_EQ(bannerError, "Vantor Ads is not initialized");
  EXPECT_FALSE(Advertisement::IsReady("video"));
}

TEST_F(SdkVantorTest, ShowOfAPlacementThatIsNotReadyFails) {
  Advertisement::Initialize("1234567", true);
  Advertisement::Show("video");
  frames();
  EXPECT_EQ(recorder.heard, (Heard{"error Placement video is not ready", "finished video Failed"}));
  EXPECT_FALSE(shown("videoVantor"));
}

TEST_F(SdkVantorTest, VideoFinishesWhenWatchedAndIsSkippedWhenClosedEarly) {
  Advertisement::Initialize("1234567", true);
  struct Row {
    int closeAfterFrames;
    const char* result;
  };
  for (Row row : {Row{60, "finished video Skipped"}, Row{300, "finished video Finished"}}) {
    SCOPED_TRACE(row.result);
    recorder.heard.clear();
    Advertisement::Load("video");
    frames();
    ASSERT_TRUE(Advertisement::IsReady("video"));
    Advertisement::Show("video");
    EXPECT_FALSE(Advertisement::IsReady("video"));
    EXPECT_NE(textsOf("videoVantor").find("Vantor Ads test video"), std::string::npos);
    frames(row.closeAfterFrames);
    EXPECT_TRUE(tap("closeVideoVantor"));
    frames();
    EXPECT_FALSE(shown("videoVantor"));
    EXPECT_EQ(recorder.heard, (Heard{"ready video", "started video", row.result}));
  }
}

TEST_F(SdkVantorTest, BannerSitsWhereItWasPutAndHidesWithoutGoing) {
  Advertisement::Initialize("1234567", false);
  int loaded = 0;
  auto load = [&] { Advertisement::Banner::Load("banner", {[&] { ++loaded; }, nullptr}); };
  Advertisement::Banner::Show("banner");
  EXPECT_FALSE(shown("bannerVantor")) << "not loaded";

  load();
  frames();
  ASSERT_EQ(loaded, 1);
  Advertisement::Banner::Show("banner");
  EXPECT_FLOAT_EQ(placeOf("bannerVantor").x, 0) << "bottom left until placed";
  Advertisement::Banner::SetPosition(BannerPosition::BottomCenter);
  Advertisement::Banner::Show("banner");
  engine::Rect at = placeOf("bannerVantor");
  EXPECT_FLOAT_EQ(at.x + at.width / 2, 270);
  EXPECT_FLOAT_EQ(at.y, 0);
  EXPECT_EQ(textsOf("bannerVantor").find("test"), std::string::npos) << "not in test mode";

  Advertisement::Banner::Hide();
  frames();
  EXPECT_FALSE(shown("bannerVantor"));
  EXPECT_TRUE(world().persistentRoot().find("SimulatedAdBanners/bannerVantor"))
      << "hidden, not destroyed";
  Advertisement::Banner::Show("banner");
  EXPECT_TRUE(shown("bannerVantor"));
}

}  // namespace
}  // namespace frente_test
