/*
 * Turns the program's arguments into an Options in one pass from left to right, or into a message
 * at the first thing wrong. A leading prefs or words picks the command, and that choice decides
 * which flags the rest of the pass accepts. File and folder names and --device pairs are stored as
 * given, without looking at the disk or the device.
 */
#include "app/command_line.h"

#include <charconv>

namespace frente {

const char* const kUsage =
    "usage: frente [--headless] [--realtime] [--scenario FILE] [--data DIR] [--config FILE]...\n"
    "              [--device KEY=VALUE]... [--seed N] [--fps N] [--log FILE|-]\n"
    "       frente prefs [--data DIR]\n"
    "       frente words --lang en|es --categories LIST [--data DIR]\n"
    "The window writes its log to frente.log in the data folder and shows only its warnings\n"
    "and errors on the terminal; --log FILE writes it to FILE instead, --log - to the terminal.\n"
    "Headless runs print the whole log on stdout; --log FILE copies it to FILE as well.\n";

namespace {

// The whole text has to be the number: from_chars stops at the x of 60x, so ptr falls short of end
// and the result is false. Empty text, a leading plus or space, and a value too large for T fail
// too.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::variant<Options, std::string> parseCommandLine(const std::vector<std::string>& args) {
  Options o;
  size_t i = 0;
  if (!args.empty() && args[0] == "prefs") {
    o.command = Options::Command::Prefs;
    ++i;
  } else if (!args.empty() && args[0] == "words") {
    o.command = Options::Command::Words;
    ++i;
  }
  auto allowed = [&](const std::string& flag) {
    switch (o.command) {
      case Options::Command::Prefs:
        return flag == "--data";
      case Options::Command::Words:
        return flag == "--data" || flag == "--lang" || flag == "--categories";
      default:
        return flag != "--lang" && flag != "--categories";
    }
  };
  for (; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Tested before allowed(), so help works after prefs and words too; whatever follows it is not
    // looked at.
    if (flag == "--help" || flag == "-h") {
      o.command = Options::Command::Help;
      return o;
    }
    if (!allowed(flag)) return "unknown option '" + flag + "'";
    if (flag == "--headless") {
      o.headless = true;
      continue;
    }
    if (flag == "--realtime") {
      o.headless = o.realtime = true;
      continue;
    }
    // The flags left all take a value, and the next argument is taken as it stands even when it
    // starts with a dash, which lets --log - through.
    if (i + 1 >= args.size()) return flag + " needs a value";
    const std::string& value = args[++i];
    if (flag == "--scenario") {
      o.scenario = value;
      o.headless = true;
    } else if (flag == "--data") {
      o.dataDir = value;
    } else if (flag == "--config") {
      o.config.push_back(value);
    } else if (flag == "--device") {
      o.deviceOverrides.push_back(value);
    } else if (flag == "--seed") {
      uint64_t seed = 0;
      if (!parseNumber(value, seed)) return "--seed takes a whole number, not '" + value + "'";
      o.seed = seed;
    } else if (flag == "--fps") {
      int fps = 0;
      if (!parseNumber(value, fps) || fps < 1 || fps > 1000)
        return "--fps takes a number of frames per second from 1 to 1000, not '" + value + "'";
      o.fps = fps;
    } else if (flag == "--log") {
      o.logFile = value;
    } else if (flag == "--lang") {
      if (value != "en" && value != "es") return "--lang takes en or es, not '" + value + "'";
      o.wordsLanguage = value;
    } else if (flag == "--categories") {
      o.wordsCategories = value;
    } else {
      return "unknown option '" + flag + "'";
    }
  }
  // Can only be told once the pass is over, since --lang may stand anywhere after the command.
  if (o.command == Options::Command::Words && o.wordsLanguage.empty())
    return "words needs --lang en|es";
  return o;
}

}  // namespace frente
