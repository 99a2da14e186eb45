#include "platform/sdk/app_events_sdk.h"

#include <cstdio>
#include <memory>

#include "platform/core/class_state.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine::sdk::appevents {
namespace {

constexpr const char* kFont = "FredokaOne-Regular";
constexpr Color kShade = Color::hex(0x0E1030, 0.96f);
constexpr Color kSheet = Color::hex(0xF4F6FB);
constexpr Color kBrand = Color::hex(0x1877F2);
constexpr Color kInk = Color::hex(0x1C1E21);
constexpr Color kMuted = Color::hex(0x65676B);
constexpr double kSlack = 1e-6;

void say(const std::string& text) {
  Log::write("App events (simulated): " + text);
}

class CoverScreen;

struct Library {
  enum class State { Idle, Starting, Started, Failed };
  State state = State::Idle;
  HideUnityDelegate onHideUnity;
  int activations = 0;
  std::vector<AppEvent> events;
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

Library& library() {
  if (!current) current = std::make_unique<Library>();
  return *current;
}

void tellShown(bool shown) {
  if (library().onHideUnity) library().onHideUnity(shown);
}

// Runs `action` from the frame loop once `seconds` of unscaled time have passed, unless the run
// that asked has ended by then.
bool later(double seconds, std::function<void()> action) {
  World* world = World::currentOrNull();
  if (!world) return false;
  struct Waiting {
    World* world;
    double due;
    std::weak_ptr<int> alive;
    std::function<void()> action;
    void operator()() const {
      if (alive.expired()) return;
      if (Time::unscaledTime() + kSlack < due) {
        world->post(*this);
        return;
      }
      action();
    }
  };
  world->post(Waiting{world, Time::unscaledTime() + seconds, library().alive, std::move(action)});
  return true;
}

// The library's own screen over the game; it takes every touch meant for the game below.
class CoverScreen : public Component {
 public:
  double until = 0;
  void Update() override {
    if (Time::unscaledTime() + kSlack >= until) gameObject().world().Destroy(gameObject());
  }
  void OnDestroy() override {
    if (!current || library().cover != this) return;
    library().cover = nullptr;
    say("the game shows again");
    tellShown(true);
  }
};

Text& text(GameObject& parent, const char* name, const std::string& content, float size,
           Color colour, Vector2 position, Vector2 box, Vector2 anchor = {0.5f, 1}) {
  GameObject& o = parent.createChild(name);
  o.rect().anchor(anchor, position, box);
  auto& t = o.AddComponent<Text>();
  t.text = content;
  t.font = Resources::font(kFont);
  t.fontSize = size;
  t.color = colour;
  t.bestFit = true;
  t.minSize = size * 0.6f;
  return t;
}

Image& rounded(GameObject& o, Color colour) {
  auto& image = o.AddComponent<Image>();
  image.sprite = Resources::sprite("UI/rounded");
  image.sliced = true;
  image.sliceBorder = 44;
  image.color = colour;
  return image;
}

void showCover(World& world, double seconds) {
  GameObject& screen = world.CreateObject("appEventsScreen", &world.persistentRoot());
  screen.rect().stretch();
  screen.AddComponent<Image>().color = kShade;
  auto& cover = screen.AddComponent<CoverScreen>();
  cover.until = Time::unscaledTime() + seconds;
  library().cover = &cover;

  GameObject& sheet = screen.createChild("sheet");
  sheet.rect().anchor({0.5f, 0.5f}, {0, 0}, {460, 420});
  rounded(sheet, kSheet);
  text(sheet, "brand", "facebook", 52, kBrand, {0, -40}, {400, 70});
  text(sheet, "title", "Stay connected", 32, kInk, {0, -130}, {400, 50});
  text(sheet, "detail", "This screen belongs to the app-events SDK.\nThe game waits behind it.",
       22, kMuted, {0, -190}, {400, 80});

  GameObject& back = sheet.createChild("closeAppEvents");
  back.rect().anchor({0.5f, 0}, {0, 36}, {320, 84});
  rounded(back, kBrand);
  back.AddComponent<Button>().onClick.AddListener(
      [&screen] { screen.world().Destroy(screen); });
  text(back, "label", "Back to the game", 30, kSheet, {0, 0}, {300, 84}, {0.5f, 0.5f});
}

}  // namespace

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
  if (lib.state != Library::State::Idle) {
    say("Init called again; the first call stands");
    return;
  }
  lib.onHideUnity = std::move(onHideUnity);
  lib.state = Library::State::Starting;
  bool scheduled = later(behaviour.initSeconds, [done = std::move(onInitComplete)] {
    Library& lib = library();
    lib.state = behaviour.initialises ? Library::State::Started : Library::State::Failed;
    say(behaviour.initialises ? "started" : "could not start");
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
  if (valueToSum) std::snprintf(value, sizeof value, " %.1f", static_cast<double>(*valueToSum));
  say("event " + logEvent + value);
}

void FB::Cover(double seconds) {
  World* world = World::currentOrNull();
  if (!IsInitialized() || covering() || !world) {
    say("nothing to cover the game with now");
    return;
  }
  char text[48];
  std::snprintf(text, sizeof text, "covers the game for %.1f s", seconds);
  say(text);
  showCover(*world, seconds);
  tellShown(false);
}

bool FB::covering() {
  return library().cover != nullptr;
}

int FB::activations() {
  return library().activations;
}

const std::vector<AppEvent>& FB::loggedEvents() {
  return library().events;
}

}  // namespace engine::sdk::appevents
