#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/log.h"

namespace frente {

// Log sinks of one run, removed when the run ends: headless, stdout with the game time before
// each line; in the window, stderr and frente.log in the data folder; and --log FILE.
class LogSinks {
 public:
  LogSinks(bool headless, const std::filesystem::path& dataDir,
           const std::optional<std::filesystem::path>& extra);
  ~LogSinks();
  LogSinks(const LogSinks&) = delete;
  LogSinks& operator=(const LogSinks&) = delete;

 private:
  void add(engine::Log::Sink sink);
  void openFile(const std::filesystem::path& file);
  std::vector<int> ids_;
};

}  // namespace frente
