/*
 * Simulates a library that starts after a delay, records activations and events, and can lay its
 * own screen over the game. Its run state sits in one Library object, made on first use and
 * dropped for each app run. Init schedules its completion as a coroutine on the World, and that
 * completion may in turn schedule Cover. The cover ends by its deadline or its button; both
 * destroy the screen object, whose OnDestroy tells the app that the game shows again. ActivateApp,
 * LogAppEvent and Cover take effect only once the state is Started.
 */
#include "platform/sdk/app_events_sdk.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/core/class_state.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/services.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/sdk/ad_surface.h"
#include "platform/ui/button.h"
#include "platform/ui/covering_view.h"
#include "platform/ui/image.h"

namespace engine::sdk::appevents {
namespace {

constexpr Color kShade = Color::hex(0x0E1030, 0.96f);
constexpr Color kSheet = Color::hex(0xF4F6FB);
constexpr Color kBrand = Color::hex(0x1877F2);
constexpr Color kInk = Color::hex(0x1C1E21);
constexpr Color kMuted = Color::hex(0x65676B);
// Summed frame times can land a hair short of a deadline; this margin keeps such a frame from
// missing it and costing one more.
constexpr double kSlack = 1e-6;

void say(const std::string& text) {
  Log::write("App events (simulated): " + text);
}

class CoverScreen;

struct Library {
  // Init moves Idle to Starting, and its completion moves on to Started or Failed. Only a new run
  // leads back to Idle.
  enum class State { Idle, Starting, Started, Failed };
  State state = State::Idle;
  HideUnityDelegate onHideUnity;
  int activations = 0;
  std::vector<AppEvent> events;
  // Not owned: the world owns the component, showCover sets this and OnDestroy clears it.
  CoverScreen* cover = nullptr;
  // Pending completions and timers hold on to this; a new app run drops it.
  std::shared_ptr<int> alive = std::make_shared<int>();
};

std::unique_ptr<Library> current;
AppEventsBehaviour behaviour;
const ClassState resetLibrary{[] {
  current.reset();
  behaviour = {};
}};

// Creates the library when there is none, so code that may run after a reset must test `current`
// first.
Library& library() {
  if (!current) current = std::make_unique<Library>();
  return *current;
}

void tellShown(bool shown) {
  if (library().onHideUnity) library().onHideUnity(shown);
}

// Parameters are taken by value because the coroutine has to own them across the wait. The max
// keeps a zero wait from turning negative; 0.2 becomes 0.199999.
Routine waitThen(double seconds, std::weak_ptr<int> alive, std::function<void()> action) {
  co_await unscaledSeconds(std::max(0.0, seconds - kSlack));
  if (!alive.expired()) action();
}

// Runs `action` from the frame loop once `seconds` of unscaled time have passed, unless the run
// that asked has ended by then.
bool later(double seconds, std::function<void()> action) {
  World* world = services().world;
  // False means that the action is dropped, not postponed until a world exists.
  if (!world) return false;
  world->StartCoroutine(waitThen(seconds, library().alive, std::move(action)));
  return true;
}

// The library's own screen over the game; it takes every touch meant for the game below.
class CoverScreen : public Component {
 public:
  // A point on the unscaled clock, not a duration.
  double until = 0;
  void Update() override {
    if (Time::unscaledTime() + kSlack >= until) gameObject().world().Destroy(gameObject());
  }
  void OnDestroy() override {
    // After a run's reset `current` is null, and calling library() would make a new one just to
    // report an old screen.
    if (!current || library().cover != this) return;
    // Cleared before the app is told, so its handler finds covering() false and may call Cover
    // again.
    library().cover = nullptr;
    say("the game shows again");
    tellShown(true);
  }
};

void showCover(World& world, double seconds) {
  GameObject& screen = world.CreateObject("appEventsScreen", &world.persistentRoot());
  screen.AddComponent<CoveringView>();
  screen.rect().stretch();
  screen.AddComponent<Image>().color = kShade;
  auto& cover = screen.AddComponent<CoverScreen>();
  cover.until = Time::unscaledTime() + seconds;
  library().cover = &cover;

  GameObject& sheet = screen.createChild("sheet");
  sheet.rect().anchor({0.5f, 0.5f}, {0, 0}, {460, 440});
  detail::roundedImage(sheet, kSheet);
  // Bands are fractions of the sheet's height: of 440 units, 0.8 to 0.95 is the strip from 352 to
  // 418 above its bottom.
  detail::bandLabel(sheet, "facebook", 0.8f, 0.95f, 52, kBrand);
  detail::bandLabel(sheet, "Stay connected", 0.66f, 0.78f, 32, kInk);
  detail::bandLabel(sheet, "This screen belongs to the app-events SDK.\nThe game waits behind it.",
                    0.4f, 0.64f, 22, kMuted);

  GameObject& back = sheet.createChild("closeAppEvents");
  back.rect().anchor({0.5f, 0}, {0, 36}, {320, 84});
  detail::roundedImage(back, kBrand);
  // Destroying the screen is enough; OnDestroy does the reporting, just as when time runs out.
  back.AddComponent<Button>().onClick.AddListener([&screen] { screen.world().Destroy(screen); });
  detail::bandLabel(back, "Back to the game", 0, 1, 30, kSheet);
}

}  // namespace

// Settings are read when needed: initSeconds at Init, the others when starting completes or the
// cover begins. A later change misses whatever was already read, and a new run restores the
// defaults.
void setAppEventsBehaviour(AppEventsBehaviour b) {
  behaviour = std::move(b);
}

const AppEventsBehaviour& appEventsBehaviour() {
  return behaviour;
}

bool FB::IsInitialized() {
  return library().state == Library::State::Started;
}

void FB::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
  Library& lib = library();
  // Failed counts as well, so a failed start cannot be retried within the run.
  if (lib.state != Library::State::Idle) {
    say("Init called again; the first call stands");
    return;
  }
  lib.onHideUnity = std::move(onHideUnity);
  lib.state = Library::State::Starting;
  bool scheduled = later(behaviour.initSeconds, [done = std::move(onInitComplete)] {
    library().state = behaviour.initialises ? Library::State::Started : Library::State::Failed;
    say(behaviour.initialises ? "started" : "could not start");
    // The wait counts from here, not from Init: with initSeconds 0.2 and coverAtSeconds 5, the
    // cover comes about 5.2 seconds after Init.
    if (behaviour.initialises && behaviour.coverAtSeconds) {
      later(*behaviour.coverAtSeconds, [] { Cover(behaviour.coverSeconds); });
    }
    if (done) done();
  });
  if (!scheduled) say("no world is running, the library will never start");
}

void FB::ActivateApp() {
  if (!IsInitialized()) {
    say("ActivateApp before the library has started is ignored");
    return;
  }
  ++library().activations;
  say("app activated");
}

void FB::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                     const std::map<std::string, std::string>& parameters) {
  if (!IsInitialized()) {
    say("the event " + logEvent + " is dropped: the library has not started");
    return;
  }
  library().events.push_back({logEvent, valueToSum, parameters});
  char value[32] = "";
  // Only the log is rounded, 2.46 showing as 2.5; the recorded event keeps the full value. Without
  // a value the buffer stays empty and adds nothing.
  if (valueToSum) std::snprintf(value, sizeof value, " %.1f", static_cast<double>(*valueToSum));
  say("event " + logEvent + value);
}

void FB::Cover(double seconds) {
  World* world = services().world;
  if (!IsInitialized() || covering() || !world) {
    say("nothing to cover the game with now");
    return;
  }
  char text[48];
  std::snprintf(text, sizeof text, "covers the game for %.1f s", seconds);
  say(text);
  // The cover is in place before the handler hears false, so covering() is already true inside it.
  showCover(*world, seconds);
  tellShown(false);
}

bool FB::covering() {
  return library().cover != nullptr;
}

int FB::activations() {
  return library().activations;
}

// The live list, not a copy: later events are added to it, and a new run destroys it.
const std::vector<AppEvent>& FB::loggedEvents() {
  return library().events;
}

}  // namespace engine::sdk::appevents
