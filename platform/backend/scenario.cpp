#include "platform/backend/scenario.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/number_text.h"

namespace engine {
namespace {

bool number(const std::string& word, float& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = readNumber(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string restOfLine(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  size_t start = rest.find_first_not_of(" \t");
  return start == std::string::npos ? "" : rest.substr(start);
}

}  // namespace

std::optional<Scenario> parseScenario(std::istream& in, ScenarioError& error) {
  Scenario scenario;
  std::string raw;
  int lineNo = 0;
  double last = 0;
  auto fail = [&](std::string message) {
    error = {lineNo, std::move(message)};
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (lineNo == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
    // A '#' starts a comment, except inside the text of a `type` step.
    std::istringstream words(raw);
    std::string timeWord, verb;
    if (!(words >> timeWord) || timeWord[0] == '#') continue;
    ScenarioStep step;
    step.line = lineNo;
    float at = 0;
    if (!number(timeWord, at) || at < 0) return fail("bad time '" + timeWord + "'");
    if (at > kLongestScenarioSeconds)
      return fail("step at " + timeWord + " s lies past the longest scenario, " +
                  std::to_string(static_cast<int>(kLongestScenarioSeconds)) + " s of game time");
    if (at < last) return fail("time goes backwards");
    last = step.at = at;
    if (!(words >> verb)) return fail("missing verb");
    std::vector<std::string> args;
    auto readArgs = [&] {
      std::string w;
      while (words >> w && w[0] != '#') args.push_back(w);
    };
    if (verb == "tap") {
      step.verb = ScenarioStep::Verb::Tap;
      readArgs();
      if (args.size() != 1) return fail("tap takes one button name");
      step.name = args[0];
    } else if (verb == "gravity") {
      step.verb = ScenarioStep::Verb::Gravity;
      readArgs();
      if (args.size() != 3 || !number(args[0], step.x) || !number(args[1], step.y) ||
          !number(args[2], step.z))
        return fail("gravity takes three numbers X Y Z");
    } else if (verb == "swipe") {
      step.verb = ScenarioStep::Verb::Swipe;
      readArgs();
      if (args.size() < 2 || args.size() > 3 || !number(args[0], step.x) ||
          !number(args[1], step.y))
        return fail("swipe takes DX DY [NAME]");
      if (args.size() == 3) step.name = args[2];
    } else if (verb == "type") {
      step.verb = ScenarioStep::Verb::Type;
      if (!(words >> step.name)) return fail("type takes a text input name and a text");
      step.text = restOfLine(words);
    } else if (verb == "key") {
      readArgs();
      if (args.size() != 1 || args[0] != "back") return fail("the only key is 'back'");
      step.verb = ScenarioStep::Verb::KeyBack;
    } else if (verb == "shot") {
      step.verb = ScenarioStep::Verb::Shot;
      readArgs();
      if (args.size() != 1) return fail("shot takes one file name");
      step.text = args[0];
    } else if (verb == "wait" || verb == "dismiss") {
      const bool wait = verb == "wait";
      step.verb = wait ? ScenarioStep::Verb::Wait : ScenarioStep::Verb::Dismiss;
      readArgs();
      step.x = wait ? 60 : 10;
      if (args.empty() || args.size() > 2 || (args.size() == 2 && !number(args[1], step.x)) ||
          step.x <= 0 || step.x > kLongestScenarioSeconds)
        return fail(verb + " takes a name and at most how many seconds");
      step.name = args[0];
    } else if (verb == "cover") {
      step.verb = ScenarioStep::Verb::Cover;
      readArgs();
      if (args.size() != 1 || !number(args[0], step.x) || step.x <= 0)
        return fail("cover takes the seconds the app-events SDK covers the game");
    } else if (verb == "quit") {
      step.verb = ScenarioStep::Verb::Quit;
      readArgs();
      if (!args.empty()) return fail("quit takes no arguments");
    } else {
      return fail("unknown verb '" + verb + "'");
    }
    scenario.steps.push_back(std::move(step));
  }
  return scenario;
}

}  // namespace engine
