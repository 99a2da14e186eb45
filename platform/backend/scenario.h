#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A headless run's script: one step per line, "<seconds> <verb> [arguments]", seconds of game
// time since launch, never decreasing; '#' starts a comment.
struct ScenarioStep {
  enum class Verb { Tap, Gravity, Swipe, Type, KeyBack, Shot, Wait, Dismiss, Cover, Quit };
  double at = 0;
  Verb verb = Verb::Quit;
  std::string name;  // tap, swipe (optional), type, wait, dismiss
  std::string text;  // type: the rest of the line; shot: the file
  // gravity vector; swipe DX DY; wait, dismiss: the longest wait (x); cover: its seconds (x)
  float x = 0, y = 0, z = 0;
  int line = 0;
};

struct Scenario {
  std::vector<ScenarioStep> steps;
};

struct ScenarioError {
  int line;
  std::string message;
};

// Steps later than this are refused: a headless run plays every frame up to its last step, and a
// typo such as "100000 quit" would run for hours without a word.
inline constexpr double kLongestScenarioSeconds = 30 * 60;

// Parses a whole scenario; the first bad line is an error naming it.
std::optional<Scenario> parseScenario(std::istream& in, ScenarioError& error);

}  // namespace engine
