/*
 * Builds a headless game for tests and drives it frame by frame. The constructor resets global
 * state, binds store, device and web engine into the services, then creates the world, its input
 * and the frame loop that works on them; the destructor takes these apart in an order that keeps
 * users ahead of what they use. Tests pass time through frame() and runFor(), while swipes, taps
 * and the back key are fed in between frames. Taps and the back key lay the screen out first, so
 * they meet its current state.
 */
#include "tests/support/game_fixture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/frame_loop.h"
#include "platform/backend/headless_backend.h"
#include "platform/core/class_state.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/device/back_key.h"
#include "platform/media/media_clock.h"
#include "platform/net/http.h"
#include "platform/ui/back_action.h"
#include "platform/ui/finger.h"
#include "platform/ui/ui_renderer.h"
#include "platform/web/web_engine.h"
#include "screens/screens.h"

namespace frente_test {

// Headless frames that come as far apart as the test asks, as a window's come at the display's
// pace; it notes whether the last frame was drawn.
class PacedBackend final : public engine::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  // Hands the loop the gap chosen by frame() in place of measured time, so runs do not depend on
  // the machine's speed.
  double secondsSinceLastFrame() override { return sinceLastFrame; }

  double sinceLastFrame = 0;
  // Set by showFrame() and cleared by frame() before each step.
  bool shown = false;

 protected:
  void showFrame() override {
    shown = true;
    HeadlessBackend::showFrame();
  }
};

// Whatever HTTP service the test binds into the run's services, for the frame loop to move its
// transfers on as the game's loop moves the run's client.
class BoundHttp final : public engine::Http {
 public:
  explicit BoundHttp(engine::Services& services) : services_(services) {}
  std::shared_ptr<engine::HttpRequest> get(std::string url) override {
    // The service is looked up at each call, so a test may bind another one after the loop was
    // built.
    return services_.http->get(std::move(url));
  }
  void pump() override { services_.http->pump(); }

 private:
  engine::Services& services_;
};

GameFixture::GameFixture(uint64_t seed, int width, int height, int fps) {
  // Class-level state outlives a fixture, so what an earlier test left behind has to go before
  // anything new is built.
  engine::ClassState::resetAll();
  engine::Random::seed(seed);
  // With no flags, SDL starts none of its subsystems, such as video or audio.
  SDL_Init(0);
  TTF_Init();
  store_ = std::make_unique<engine::PrefsStore>(data_.path() / "settings.db");
  services_.store.bind(store_.get());
  device_.persistentDataPath = data_.path();
  services_.device.bind(&device_);
  backend_ = std::make_unique<PacedBackend>(width, height, engine::Vector2{540, 1170}, fps);
  http_ = std::make_unique<BoundHttp>(services_);
  engine::MediaClock::followFrameSteps();
  engine::WebEngineSettings web;
  web.dataFolder = data_.path() / "web";
  web.cacheFolder = data_.path() / "cache";
  web.repeatableFrames = true;
  web_ = std::make_unique<engine::WebEngine>(std::move(web));
  services_.web.bind(web_.get());
  world_ = std::make_unique<engine::World>(canvas().size());
  ui_ = std::make_unique<engine::UiInput>(*world_);
  // The callback uses world_ and ui_, which is why the destructor ends this subscription before it
  // frees either.
  back_ = engine::BackKey::pressed().subscribe([this] { engine::goBack(*world_, *ui_); });
  // The loop gets the parts themselves and owns none of them, so it has to be destroyed before
  // they are.
  loop_ = std::make_unique<frente::FrameLoop>(
      frente::FrameParts{*backend_, *world_, *ui_, *http_, *web_});
  frente::registerScreens(*world_);
}

GameFixture::~GameFixture() {
  back_.reset();
  loop_.reset();
  ui_.reset();
  world_.reset();
  // Unbound before it is destroyed, so the services never point to a dead engine.
  services_.web.bind(nullptr);
  web_.reset();
  backend_.reset();
  services_.store.bind(nullptr);
  // Cached objects that belong to SDL_ttf or SDL have to be freed while those libraries are still
  // running.
  engine::Resources::clear();
  TTF_Quit();
  SDL_Quit();
}

engine::Canvas& GameFixture::canvas() {
  return backend_->canvas();
}

engine::HeadlessBackend& GameFixture::backend() {
  return *backend_;
}

void GameFixture::load(const std::string& screen) {
  world_->LoadScene(screen);
  world_->update();
  ui_->forget();
}

bool GameFixture::frame(double dt) {
  // Zero or less stands for one fixed step: at 60 fps, 1/60 s.
  backend_->sinceLastFrame = dt > 0 ? dt : backend_->updateStep();
  backend_->shown = false;
  loop_->step();
  return backend_->shown;
}

void GameFixture::runFor(double seconds, double dt) {
  // The small allowance absorbs rounding: sixty steps of 1/60 s may add up to just under 1, and
  // without it runFor(1) could then run a 61st frame.
  double end = engine::Time::unscaledTime() + seconds - 1e-9;
  while (engine::Time::unscaledTime() < end) frame(dt);
}

void GameFixture::swipe(float dx, float dy, const std::string& from) {
  engine::Vector2 start = canvas().size() * 0.5f;
  if (!from.empty()) {
    // The name has to belong to an active element. With x = 100 and width = 80 the touch starts at
    // x = 140.
    const engine::Rect& r = world_->findActive(from)->rect().worldRect;
    start = {r.x + r.width / 2, r.y + r.height / 2};
  }
  using Phase = engine::PointerEvent::Phase;
  // The touch spans 0.1 s by its own time stamps, with the halfway point at 0.05 s. No frame runs
  // in between and the game's clock stands still, so the speed the input sees is ten times dx and
  // dy per second.
  double t = engine::Time::unscaledTime();
  ui_->pointer({Phase::Down, 1, start, t});
  ui_->pointer({Phase::Move, 1, start + engine::Vector2{dx / 2, dy / 2}, t + 0.05});
  ui_->pointer({Phase::Up, 1, start + engine::Vector2{dx, dy}, t + 0.1});
}

std::string GameFixture::nextScreen() {
  // The frame comes first because a press only asks for the change of screen.
  frame();
  return world_->activeScene();
}

void GameFixture::layOut() {
  // What a finger or the back key meets is the screen as it stands now, drawn or not since the
  // last change.
  engine::layoutAndDraw(*world_, canvas(), engine::Color::black());
}

void GameFixture::back() {
  layOut();
  // Raises the same event the constructor subscribed to, so the press takes the whole path to
  // goBack().
  engine::BackKey::pressed().invoke();
}

bool GameFixture::tap(const std::string& name) {
  layOut();
  return engine::tapButton(*world_, *ui_, name, 1, engine::Time::unscaledTime()).outcome ==
         engine::FingerTap::Outcome::Pressed;
}

}  // namespace frente_test
