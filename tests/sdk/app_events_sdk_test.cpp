#include "platform/sdk/app_events_sdk.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sdk/sdk_world.h"

namespace frente_test {
namespace {

using engine::sdk::appevents::AppEventsBehaviour;
using engine::sdk::appevents::FB;

class AppEventsSdkTest : public SdkWorld {
 protected:
  // Starts the library and waits for its completion; the hide handler's calls go to `shown`.
  void start() {
    FB::Init([this] { ++completions; }, [this](bool isShown) { shown.push_back(isShown); });
    ASSERT_GT(framesUntil([this] { return completions > 0; }), 0);
  }
  int completions = 0;
  std::vector<bool> shown;
};

TEST_F(AppEventsSdkTest, StartsFromTheFrameLoopThenActivatesAndRecordsEvents) {
  FB::Init([this] { ++completions; }, nullptr);
  EXPECT_FALSE(FB::IsInitialized());
  EXPECT_EQ(completions, 0) << "the completion never runs inside Init";
  FB::ActivateApp();
  EXPECT_EQ(FB::activations(), 0);

  ASSERT_GT(framesUntil([this] { return completions > 0; }), 0);
  EXPECT_TRUE(FB::IsInitialized());
  FB::Init([this] { ++completions; }, nullptr);
  frames(30);
  EXPECT_EQ(completions, 1) << "a second Init is ignored";

  FB::ActivateApp();
  FB::LogAppEvent("compartir", 1.0f, {});
  EXPECT_EQ(FB::activations(), 1);
  ASSERT_EQ(FB::loggedEvents().size(), 1u);
  EXPECT_EQ(FB::loggedEvents()[0].name, "compartir");
  EXPECT_TRUE(logged("App events (simulated): event compartir 1.0"));
}

TEST_F(AppEventsSdkTest, ALibraryThatCannotStartCompletesAndStaysStopped) {
  AppEventsBehaviour behaviour;
  behaviour.initialises = false;
  engine::sdk::appevents::setAppEventsBehaviour(behaviour);
  start();
  EXPECT_FALSE(FB::IsInitialized());
  FB::LogAppEvent("compartir", 1.0f, {});
  EXPECT_TRUE(FB::loggedEvents().empty());
  FB::Cover(2);
  EXPECT_FALSE(FB::covering());
  EXPECT_TRUE(shown.empty());
}

TEST_F(AppEventsSdkTest, CoveringHidesTheGameUntilTheTimeRunsOutOrTheButtonIsPressed) {
  start();
  FB::Cover(2);
  EXPECT_TRUE(FB::covering());
  EXPECT_NE(this->SdkWorld::shown("appEventsScreen"), nullptr);
  EXPECT_EQ(shown, std::vector<bool>{false});
  FB::Cover(2);
  EXPECT_EQ(shown, std::vector<bool>{false}) << "a second cover while covering is ignored";

  frames(110);
  EXPECT_TRUE(FB::covering());
  frames(15);
  EXPECT_FALSE(FB::covering());
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));

  FB::Cover(60);
  frames();
  ASSERT_TRUE(tap("closeAppEvents"));
  frames();
  EXPECT_FALSE(FB::covering());
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

TEST_F(AppEventsSdkTest, ABuildSettingCoversTheGameAtAGivenTime) {
  AppEventsBehaviour behaviour;
  behaviour.initSeconds = 0;
  behaviour.coverAtSeconds = 1.0;
  behaviour.coverSeconds = 0.5;
  engine::sdk::appevents::setAppEventsBehaviour(behaviour);
  start();
  EXPECT_FALSE(FB::covering());
  EXPECT_GT(framesUntil([] { return FB::covering(); }, 90), 0);
  EXPECT_GT(framesUntil([] { return !FB::covering(); }, 60), 0);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace frente_test
