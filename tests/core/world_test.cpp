/*
 * Drives a World frame by frame and checks the order of component callbacks, scene loads, object
 * destruction and routines. The fixture registers two small scenes whose components write to a
 * shared log, and frame() advances time before it updates the world. Most checks compare that log,
 * or a component's own counters, after a known number of frames. Events and rectangle layout are
 * tested at the end without the fixture.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Written by every Recorder, so the order between different objects shows too; SetUp empties it
// for each test.
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override { calls.push_back(tag_ + ".Update"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    engine::Time::reset();
    // The builders run only when their scene is loaded, so registering them creates no object.
    world.registerScene("A", [](World& w) { w.CreateObject("a").AddComponent<Recorder>("a"); });
    world.registerScene("B", [](World& w) { w.CreateObject("b").AddComponent<Recorder>("b"); });
  }
  void frame() {
    // Time has to move first: the routines resumed by update() measure their waits against it.
    // Each frame is a tenth of a second before timeScale.
    engine::Time::beginFrame(0.1);
    world.update();
  }
  World world{{540, 1170}};
};

TEST_F(WorldTest, LifecycleRunsInOrderAndLoadsReplaceAtTheEndOfTheFrame) {
  std::vector<std::string> loaded;
  auto sub = world.sceneLoaded.subscribe([&](const std::string& name) { loaded.push_back(name); });
  world.LoadScene("A");
  frame();  // the load happens at the end of this frame
  frame();
  world.LoadScene("B");
  EXPECT_EQ(world.activeScene(), "A");
  frame();
  // Frame 1 only awakes "a", as the load comes at its end. Frame 2 starts and updates it. Frame 3
  // updates it once more, then destroys it and awakes "b", which gets no Start because no frame
  // follows.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update", "a.Update",
                                             "a.OnDestroy", "b.Awake"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(world.activeScene(), "B");
}

TEST_F(WorldTest, SurvivorsStayAcrossLoadsAndUnknownScreensAreRefused) {
  world.LoadScene("A");
  frame();
  world.DontDestroyOnLoad(*world.findActive("a"));
  world.LoadScene("B");
  frame();
  EXPECT_NE(world.findActive("a"), nullptr);
  EXPECT_NE(world.findActive("b"), nullptr);
  // A name that was never registered leaves the current scene in place.
  world.LoadScene("Nowhere");
  frame();
  EXPECT_EQ(world.activeScene(), "B");
}

TEST_F(WorldTest, DestroyIsDeferredAndInactiveObjectsDoNotUpdate) {
  world.LoadScene("A");
  frame();
  GameObject& a = *world.findActive("a");
  // The object has had Awake but no Start yet; while it is inactive the next frame must give it
  // neither Start nor Update.
  a.SetActive(false);
  calls.clear();
  frame();
  EXPECT_TRUE(calls.empty());
  a.SetActive(true);
  world.Destroy(a);
  EXPECT_TRUE(a.destroyed());
  frame();
  // Although active again, the object was marked for destruction before the frame, so it gets no
  // late Start or Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDestroy"}));
  EXPECT_TRUE(world.sceneRoot().children().empty());
}

TEST_F(WorldTest, InstantiatedPrefabsAwakeBeforeInstantiateReturns) {
  GameObject& parent = world.CreateObject("parent");
  parent.rect().localRotation = 90;
  engine::Prefab prefab = [](GameObject& p) -> GameObject& {
    GameObject& o = p.createChild("copy");
    o.AddComponent<Recorder>("copy");
    return o;
  };
  GameObject& copy = engine::Instantiate(prefab, {0, -20, 0}, parent);
  // No frame has run: Awake came from Instantiate itself, so the caller may use the copy at once.
  EXPECT_EQ(calls, (std::vector<std::string>{"copy.Awake"}));
  EXPECT_EQ(copy.rect().localPosition().y, -20);
  EXPECT_EQ(copy.rect().localRotation, 90);
}

// A routine that reports each step it reaches.
class Stepper : public Component {
 public:
  std::vector<int> steps;
  bool ready = false;
  struct Flag {
    // A pointer, so each check reads the component's present value and not the one from when the
    // wait began.
    const bool* value;
    bool isDone() const { return *value; }
  };
  engine::Routine run() {
    steps.push_back(1);
    co_await engine::seconds(1.0);
    steps.push_back(2);
    co_await engine::nextFrame();
    steps.push_back(3);
    // The flag lives in the routine's own frame and so stays valid while the routine is suspended.
    Flag flag{&ready};
    co_await flag;
    steps.push_back(4);
  }
};

TEST_F(WorldTest, RoutinesWaitGameTimeFramesAndOperations) {
  auto& stepper = world.CreateObject("s").AddComponent<Stepper>();
  // The routine runs at once up to its first wait, which is why step 1 is there before any frame.
  stepper.StartCoroutine(stepper.run());
  EXPECT_EQ(stepper.steps, (std::vector<int>{1}));
  engine::Time::timeScale = 0;  // frozen game time holds the wait
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(stepper.steps.size(), 1u);
  engine::Time::timeScale = 1;
  // Nine frames make 0.9 seconds, still short of the one second asked for.
  for (int i = 0; i < 9; ++i) frame();
  EXPECT_EQ(stepper.steps.size(), 1u);
  frame();
  frame();  // a tenth of a second of slack for the sum of the frame steps
  // Step 2 must fall in the second of these frames: had it come in the first, the second would
  // have ended the one-frame wait and added step 3.
  EXPECT_EQ(stepper.steps, (std::vector<int>{1, 2}));
  frame();
  EXPECT_EQ(stepper.steps.size(), 3u);
  stepper.ready = true;
  frame();
  EXPECT_EQ(stepper.steps.size(), 4u);
  EXPECT_EQ(stepper.runningRoutines(), 0u);
}

// Tells every enable and disable, and counts the frames its routine sees.
std::string pairsLog;
class Pairs : public Component {
 public:
  int frames = 0;
  void OnEnable() override { pairsLog += "+"; }
  void OnDisable() override { pairsLog += "-"; }
  void OnDestroy() override { pairsLog += "x"; }
  engine::Routine count() {
    // The loop never ends by itself; the routine goes when its component does.
    for (;;) {
      co_await engine::nextFrame();
      ++frames;
    }
  }
};

TEST_F(WorldTest, EnableAndDisableComeInPairsEveryTimeAndRoutinesRunWhileInactive) {
  pairsLog.clear();
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = parent.createChild("child");
  auto& pairs = child.AddComponent<Pairs>();
  pairs.StartCoroutine(pairs.count());
  child.SetActive(false);
  child.SetActive(true);
  parent.SetActive(false);
  child.SetActive(false);  // already off through its parent: nothing to tell
  parent.SetActive(true);
  child.SetActive(true);
  // Adding gives "+", the child's own switch "-+", and the parent going off "-". Turning the
  // parent on tells nothing, as the child is still off itself; the last "+" comes when both are
  // on.
  EXPECT_EQ(pairsLog, "+-+-+");
  pairs.setEnabled(false);
  pairs.setEnabled(false);
  parent.SetActive(false);
  parent.SetActive(true);  // still disabled
  pairs.setEnabled(true);
  // Only the first setEnabled(false) adds "-". The parent's changes are silent while the component
  // is disabled, and enabling it adds the last "+".
  EXPECT_EQ(pairsLog, "+-+-+-+");
  parent.SetActive(false);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(pairs.frames, 3) << "an inactive object's routines go on";
  parent.SetActive(true);
  world.Destroy(parent);
  frame();
  EXPECT_EQ(pairsLog, "+-+-+-+-+-x") << "disabled once more before it is destroyed";
}

// Waits one second on the clock it is given.
engine::Routine waitOn(engine::WaitSeconds wait, bool& done) {
  // The flag is a reference used after the wait, so it must outlive the routine's last resumption.
  co_await wait;
  done = true;
}

TEST_F(WorldTest, EachWaitCountsOnTheClockItNames) {
  int64_t wall = 1'700'000'000;
  // The source reads a local variable and is therefore taken away again before the test returns.
  engine::WallClock::setSource([&wall] { return wall; });
  engine::Time::timeScale = 0;  // a paused game
  struct Case {
    const char* clock;
    engine::WaitSeconds wait;
    bool done = false;
  } cases[] = {{"scaled", engine::seconds(1)},
               {"unscaled", engine::unscaledSeconds(1)},
               {"wall", engine::wallClockSeconds(1)}};
  for (auto& c : cases) world.StartCoroutine(waitOn(c.wait, c.done));
  // Twelve frames are 1.2 seconds of unscaled time, enough for that wait, while scaled time stays
  // at zero.
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_FALSE(cases[0].done) << "game time is frozen";
  EXPECT_TRUE(cases[1].done);
  EXPECT_FALSE(cases[2].done) << "the wall clock has not moved";
  ++wall;
  frame();
  EXPECT_TRUE(cases[2].done);
  engine::WallClock::setSource(nullptr);
}

// Starts a world routine from a world routine: it waits for the next frame's pass.
engine::Routine chain(World& world, std::vector<int>& frames) {
  co_await engine::unscaledSeconds(0);
  frames.push_back(static_cast<int>(engine::Time::frameCount()));
  // The list is passed as an argument and not captured: the lambda object is gone once this
  // statement ends, but a coroutine keeps its parameters in its own frame.
  world.StartCoroutine([](std::vector<int>& f) -> engine::Routine {
    co_await engine::unscaledSeconds(0);
    f.push_back(static_cast<int>(engine::Time::frameCount()));
  }(frames));
}

TEST_F(WorldTest, WorldRoutinesStartedDuringTheirPassWaitForTheNextFrame) {
  std::vector<int> frames;
  world.StartCoroutine(chain(world, frames));
  frame();
  frame();
  // The outer routine's zero wait ends in frame 1. The inner one starts during that pass, and
  // although its wait is zero too, it goes on only in frame 2.
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

// A routine that starts more routines on its own component while it runs.
class Spawner : public Component {
 public:
  int finished = 0;
  engine::Routine child() {
    co_await engine::nextFrame();
    ++finished;
  }
  engine::Routine parent() {
    for (int i = 0; i < 8; ++i) StartCoroutine(child());
    co_await engine::nextFrame();
    // This batch starts while the component's routines are being resumed, so adding to them must
    // not disturb the one that is running.
    for (int i = 0; i < 8; ++i) StartCoroutine(child());
    ++finished;
  }
};

TEST_F(WorldTest, ARoutineMayStartRoutinesOnItsOwnComponent) {
  auto& spawner = world.CreateObject("s").AddComponent<Spawner>();
  spawner.StartCoroutine(spawner.parent());
  for (int i = 0; i < 4; ++i) frame();
  // Two batches of eight children and the parent itself: 8 + 8 + 1 = 17.
  EXPECT_EQ(spawner.finished, 17);
  EXPECT_EQ(spawner.runningRoutines(), 0u);
}

TEST_F(WorldTest, RoutinesDieWithTheirComponent) {
  GameObject& o = world.CreateObject("s");
  auto& stepper = o.AddComponent<Stepper>();
  stepper.StartCoroutine(stepper.run());
  world.Destroy(o);
  frame();  // the wait frame ends with the object gone; nothing may touch it afterwards
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_TRUE(world.sceneRoot().children().empty());
}

TEST(EventTest, HandlersMayUnsubscribeWhileRaisedAndSubscriptionsMayOutliveTheEvent) {
  engine::Subscription late;
  int first = 0, second = 0;
  {
    engine::Event<int> event;
    engine::Subscription a;
    // The handler resets its own subscription, so the variable is declared first and captured by
    // reference.
    a = event.subscribe([&](int v) {
      first += v;
      a.reset();
    });
    late = event.subscribe([&](int v) { second += v; });
    // The first handler hears 2 and removes itself. The second must not be skipped by that removal
    // and hears both values: 2 + 3 = 5.
    event.invoke(2);
    event.invoke(3);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 5);
  }
  late.reset();  // the event is gone: nothing to do, nothing to crash
}

TEST(RectTransformTest, AnchorsPivotsAndLocalPositions) {
  World world({540, 1170});
  GameObject& parent = world.CreateObject("parent");
  parent.rect().anchor({0.5f, 0.5f}, {0, 0}, {400, 200});
  GameObject& child = parent.createChild("child");
  // The insets are left, bottom, right, top: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140
  // high. The centre moves by (10 - 30) / 2 = -10 across and (20 - 40) / 2 = -10 up.
  child.rect().stretch(10, 20, 30, 40);
  EXPECT_EQ(child.rect().size(), (engine::Vector2{360, 140}));
  EXPECT_EQ(child.rect().localPosition().x, -10);
  EXPECT_EQ(child.rect().localPosition().y, -10);
  GameObject& top = parent.createChild("top");
  top.rect().anchorMin = {0, 1};
  top.rect().anchorMax = {1, 1};
  top.rect().pivot = {0.5f, 1};
  top.rect().sizeDelta = {0, 40};
  // The anchors lie on the parent's top edge, 100 above its centre, so a local y of -60 is an
  // anchored y of -60 - 100 = -160.
  top.rect().setLocalPosition({0, -60, 0});
  EXPECT_EQ(top.rect().anchoredPosition.y, -160);
  EXPECT_EQ(top.rect().localPosition().y, -60);
}

}  // namespace
