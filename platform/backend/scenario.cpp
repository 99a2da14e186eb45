/*
 * Turns a scenario script into a list of timed steps. parseScenario() reads a line's time and
 * verb, finds the verb in kVerbs and lets that row's reader take the remaining words from the same
 * stream into the step. Readers only say yes or no; on a no, the row's usage text becomes the
 * error. The first bad line ends the parse, and no steps are returned.
 */
#include "platform/backend/scenario.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/number_text.h"

namespace engine {
namespace {

// The whole word has to be a number, with nothing left over. NaN is refused here because it would
// slip through later comparisons such as `at < last`.
bool number(const std::string& word, float& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = readNumber(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Drops the blanks before the text but keeps those inside and after it. When the line has already
// ended, getline reads nothing and the result is empty.
std::string restOfLine(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  size_t start = rest.find_first_not_of(" \t");
  return start == std::string::npos ? "" : rest.substr(start);
}

// The words after the verb, up to a comment.
std::vector<std::string> argumentsOf(std::istringstream& line) {
  std::vector<std::string> args;
  std::string word;
  while (line >> word && word[0] != '#') args.push_back(word);
  return args;
}

// NAME [SECONDS]: an element's name and at most how long to wait for it, `longest` by default.
bool nameAndSeconds(std::istringstream& line, ScenarioStep& step, float longest) {
  std::vector<std::string> args = argumentsOf(line);
  // Set before the words are read, so it stands unless a second word replaces it: "wait Menu"
  // keeps 60, "wait Menu 5" gives 5, while 0 or 1801 is refused.
  step.x = longest;
  if (args.empty() || args.size() > 2 || (args.size() == 2 && !number(args[1], step.x)) ||
      step.x <= 0 || step.x > kLongestScenarioSeconds)
    return false;
  step.name = args[0];
  return true;
}

using Verb = ScenarioStep::Verb;

// One verb of the script: how it reads the rest of its line into the step, and what it takes
// when the line does not fit.
struct VerbReader {
  const char* word;
  Verb verb;
  const char* usage;
  bool (*read)(std::istringstream& line, ScenarioStep& step);
};

// The readers capture nothing, which lets them convert to the plain function pointer in
// VerbReader.
const VerbReader kVerbs[] = {
    {"tap", Verb::Tap, "tap takes one button name",
     [](std::istringstream& line, ScenarioStep& step) {
       std::vector<std::string> args = argumentsOf(line);
       if (args.size() != 1) return false;
       step.name = args[0];
       return true;
     }},
    {"gravity", Verb::Gravity, "gravity takes three numbers X Y Z",
     [](std::istringstream& line, ScenarioStep& step) {
       std::vector<std::string> args = argumentsOf(line);
       return args.size() == 3 && number(args[0], step.x) && number(args[1], step.y) &&
              number(args[2], step.z);
     }},
    {"swipe", Verb::Swipe, "swipe takes DX DY [NAME]",
     [](std::istringstream& line, ScenarioStep& step) {
       std::vector<std::string> args = argumentsOf(line);
       if (args.size() < 2 || args.size() > 3 || !number(args[0], step.x) ||
           !number(args[1], step.y))
         return false;
       if (args.size() == 3) step.name = args[2];
       return true;
     }},
    // A '#' in the text of a `type` step is part of the text.
    {"type", Verb::Type, "type takes a text input name and a text",
     [](std::istringstream& line, ScenarioStep& step) {
       // Only the name is split off as a word: "type Name Ann #2" gives the text "Ann #2". A line
       // with no text is accepted and gives an empty one.
       if (!(line >> step.name)) return false;
       step.text = restOfLine(line);
       return true;
     }},
    {"key", Verb::KeyBack, "the only key is 'back'",
     [](std::istringstream& line, ScenarioStep&) {
       std::vector<std::string> args = argumentsOf(line);
       return args.size() == 1 && args[0] == "back";
     }},
    {"shot", Verb::Shot, "shot takes one file name",
     [](std::istringstream& line, ScenarioStep& step) {
       std::vector<std::string> args = argumentsOf(line);
       if (args.size() != 1) return false;
       step.text = args[0];
       return true;
     }},
    {"wait", Verb::Wait, "wait takes a name and at most how many seconds",
     [](std::istringstream& line, ScenarioStep& step) { return nameAndSeconds(line, step, 60); }},
    {"dismiss", Verb::Dismiss, "dismiss takes a name and at most how many seconds",
     [](std::istringstream& line, ScenarioStep& step) { return nameAndSeconds(line, step, 10); }},
    {"cover", Verb::Cover, "cover takes the seconds the app-events SDK covers the game",
     [](std::istringstream& line, ScenarioStep& step) {
       std::vector<std::string> args = argumentsOf(line);
       return args.size() == 1 && number(args[0], step.x) && step.x > 0;
     }},
    {"quit", Verb::Quit, "quit takes no arguments",
     [](std::istringstream& line, ScenarioStep&) { return argumentsOf(line).empty(); }},
};

}  // namespace

std::optional<Scenario> parseScenario(std::istream& in, ScenarioError& error) {
  Scenario scenario;
  std::string raw;
  int lineNo = 0;
  double last = 0;
  // Notes the line being read; the nullopt it returns becomes parseScenario()'s own result.
  auto fail = [&](std::string message) {
    error = {lineNo, std::move(message)};
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // A script with Windows line ends leaves '\r' here, which would end up in the text of a `type`
    // step.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A UTF-8 byte order mark would stick to the first word and spoil its time.
    if (lineNo == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
    // A '#' starts a comment.
    std::istringstream words(raw);
    std::string timeWord, verb;
    // Blank and comment lines are skipped but still counted, so errors name the line as an editor
    // shows it.
    if (!(words >> timeWord) || timeWord[0] == '#') continue;
    ScenarioStep step;
    step.line = lineNo;
    float at = 0;
    if (!number(timeWord, at) || at < 0) return fail("bad time '" + timeWord + "'");
    if (at > kLongestScenarioSeconds)
      return fail("step at " + timeWord + " s lies past the longest scenario, " +
                  std::to_string(static_cast<int>(kLongestScenarioSeconds)) + " s of game time");
    // Equal times are fine: the steps then run in the order they are written.
    if (at < last) return fail("time goes backwards");
    last = step.at = at;
    if (!(words >> verb)) return fail("missing verb");
    const VerbReader* reader = nullptr;
    for (const VerbReader& r : kVerbs)
      if (verb == r.word) reader = &r;
    if (!reader) return fail("unknown verb '" + verb + "'");
    step.verb = reader->verb;
    if (!reader->read(words, step)) return fail(reader->usage);
    scenario.steps.push_back(std::move(step));
  }
  return scenario;
}

}  // namespace engine
