#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/scenario.h"
#include "platform/core/vec.h"

namespace engine {

class Canvas;
class UiInput;
class World;

// Carries out a scenario's steps as their time comes, as a player would: taps buttons where a
// finger would touch them, tilts the phone, swipes, types, presses back, takes screenshots,
// waits for something to show up, closes what may come up (the steps after a wait come as much
// later as it lasted).
class ScenarioPlayer {
 public:
  enum class Status { Running, Finished, Failed };

  ScenarioPlayer(Scenario scenario, World& world, UiInput& ui, const Canvas& canvas);

  // Every step due at the current game time; the swipe in progress moves on.
  Status step(double now);
  // Screenshots asked for this frame, to be written once it is drawn.
  std::vector<std::filesystem::path> takeShots();
  const std::string& failure() const { return failure_; }

 private:
  bool run(const ScenarioStep& s, double now);
  // A finger's tap on the centre of the button the step names.
  bool tap(const ScenarioStep& s, double now);
  bool fail(const ScenarioStep& s, const std::string& why);

  Scenario scenario_;
  size_t next_ = 0;
  World& world_;
  UiInput& ui_;
  const Canvas& canvas_;
  std::vector<std::filesystem::path> shots_;
  std::string failure_;
  bool quit_ = false;
  const ScenarioStep* waiting_ = nullptr;
  double waitStart_ = 0;
  double delay_ = 0;  // how long the waits so far have lasted
  struct Swipe {
    Vector2 from, delta;
    double start;
  };
  std::optional<Swipe> swipe_;
};

}  // namespace engine
