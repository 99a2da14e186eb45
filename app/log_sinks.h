#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/log.h"

namespace frente {

// Log sinks of one run, removed when the run ends, and --log FILE.
class LogSinks {
 public:
  enum class Kind {
    Timed,    // stdout with the game time before each line (headless, a page's scenario)
    Window,   // stderr and frente.log in the data folder, rotated at a size
    Console,  // stdout as it stands (the browser's console)
  };
  LogSinks(Kind kind, const std::filesystem::path& dataDir,
           const std::optional<std::filesystem::path>& extra);
  ~LogSinks();
  LogSinks(const LogSinks&) = delete;
  LogSinks& operator=(const LogSinks&) = delete;

 private:
  void add(engine::Log::Sink sink);
  void openFile(const std::filesystem::path& file);
  void openRotating(const std::filesystem::path& file);
  std::vector<int> ids_;
};

}  // namespace frente
