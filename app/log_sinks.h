#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/log.h"

namespace frente {

// Log sinks of one run, removed when the run ends, and where --log sends the log.
class LogSinks {
 public:
  enum class Kind {
    Timed,    // stdout with the game time before each line (headless, a page's scenario)
    Window,   // the log in a file, frente.log in the data folder by default, rotated at a
              // size; the terminal (stderr) shows its warnings and errors
    Console,  // stdout as it stands (the browser's console)
  };
  // Where --log sends the whole log: "-" is the terminal. Timed and Console runs print it all
  // already, so there a file is a copy.
  static constexpr const char* kTerminal = "-";

  LogSinks(Kind kind, const std::filesystem::path& dataDir,
           const std::optional<std::filesystem::path>& destination);
  ~LogSinks();
  LogSinks(const LogSinks&) = delete;
  LogSinks& operator=(const LogSinks&) = delete;

 private:
  void add(engine::Log::Sink sink, engine::Log::Level least = engine::Log::Level::Info);
  bool openFile(const std::filesystem::path& file);
  bool openRotating(const std::filesystem::path& file);
  std::vector<int> ids_;
};

}  // namespace frente
