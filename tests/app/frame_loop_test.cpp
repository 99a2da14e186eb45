#include "app/frame_loop.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/headless_backend.h"
#include "platform/backend/scenario_player.h"
#include "platform/core/class_state.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/media/main_view.h"
#include "platform/net/http_client.h"
#include "platform/ui/ui_input.h"
#include "platform/web/web_engine.h"
#include "tests/support/temp_folder.h"

namespace {

// Frames drawn in memory, coming the given time apart as a window's would (the window itself
// cannot open on a machine without a display); it quits after `polls` of them when asked.
class PacedBackend final : public engine::HeadlessBackend {
 public:
  PacedBackend(double frameTime, int quitAfterPolls)
      : HeadlessBackend(54, 117, {540, 1170}, 60),
        frameTime_(frameTime),
        quitAfterPolls_(quitAfterPolls) {}
  double secondsSinceLastFrame() override { return frameTime_; }
  bool pollEvents(engine::UiInput&) override { return ++polls != quitAfterPolls_; }
  int polls = 0;

 private:
  double frameTime_;
  int quitAfterPolls_;
};

struct Pace {
  const char* name;
  double frameTime;
  int quitAfterPolls;  // 0: the scenario's quit ends the run
  int updates, drawn;
};

class FrameLoopPace : public ::testing::TestWithParam<Pace> {};

// Game logic moves by the same updates whatever the pace of drawn frames: the scenario's quit
// at 0.5 s comes on the same update, after as many drawn frames as the pace calls for, each
// with one look at the platform's events.
TEST_P(FrameLoopPace, UpdatesFollowGameTimeAndEventsComeOnceADrawnFrame) {
  const Pace& pace = GetParam();
  engine::ClassState::resetAll();
  SDL_Init(0);
  TTF_Init();
  frente_test::TempFolder data;
  {
    PacedBackend backend(pace.frameTime, pace.quitAfterPolls);
    engine::HttpClient http;
    engine::WebEngineSettings pages;
    pages.dataFolder = data.path() / "web";
    pages.cacheFolder = data.path() / "cache";
    engine::WebEngine web(std::move(pages));
    engine::World world(backend.canvas().size());
    engine::UiInput ui(world);
    std::istringstream script("0.5 quit\n");
    engine::ScenarioError error;
    backend.play(std::make_unique<engine::ScenarioPlayer>(*engine::parseScenario(script, error),
                                                          world, ui, backend.canvas()),
                 {}, false);
    int drawn = 0;
    auto count =
        engine::MainView::drawn().subscribe([&](const engine::RenderedFrame&) { ++drawn; });
    EXPECT_EQ(frente::runFrames({backend, world, ui, http, web}), 0);
    EXPECT_EQ(engine::Time::frameCount(), pace.updates);
    EXPECT_EQ(drawn, pace.drawn);
    EXPECT_EQ(backend.polls, pace.quitAfterPolls ? pace.drawn + 1 : pace.drawn);
  }
  TTF_Quit();
  SDL_Quit();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameLoopPace,
    ::testing::Values(Pace{"OneStepAFrameAsHeadless", 1.0 / 60, 0, 30, 30},
                      Pace{"DisplayAtHalfThePace", 1.0 / 30, 0, 30, 15},
                      // Every other frame runs no update, and is drawn all the same.
                      Pace{"DisplayAtTwiceThePace", 1.0 / 120, 0, 30, 59},
                      // Half a second a frame: six steps each, the rest dropped.
                      Pace{"StalledFrames", 0.5, 0, 30, 5},
                      // The window closed: no update, no drawing after its events.
                      Pace{"WindowClosed", 1.0 / 30, 4, 6, 3}),
    [](const ::testing::TestParamInfo<Pace>& param) { return std::string(param.param.name); });

}  // namespace
