#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace frente {

struct Options {
  enum class Command { Play, Prefs, Words, Help };
  Command command = Command::Play;
  bool headless = false;
  // Headless frames no faster than the clock on the wall, as a window shows them.
  bool realtime = false;
  std::optional<std::filesystem::path> scenario;
  std::optional<std::filesystem::path> dataDir;
  std::vector<std::string> deviceOverrides;
  std::optional<uint64_t> seed;
  int fps = 60;
  std::optional<std::filesystem::path> logFile;  // "-": the terminal
  // Build-settings files; a later one overrides what an earlier one set.
  std::vector<std::filesystem::path> config;
  std::string wordsLanguage;          // words: en or es
  std::string wordsCategories = "1";  // words: the stored selection text
};

extern const char* const kUsage;

// The options, or the message that says what is wrong with them.
std::variant<Options, std::string> parseCommandLine(const std::vector<std::string>& args);

}  // namespace frente
