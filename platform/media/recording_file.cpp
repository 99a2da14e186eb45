/*
 * Names a new recording after the current local time, stepping on through the milliseconds until
 * the folder has no file of that name.
 */
#include "platform/media/recording_file.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace fs = std::filesystem;

fs::path recordingFile(const fs::path& folder, const std::string& extension) {
  using std::chrono::system_clock;
  auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(system_clock::now());
  // The step is added to the time, not to the text, so it carries over: after second 59.999 comes
  // 00.000 of the next minute.
  for (;; now += std::chrono::milliseconds(1)) {
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    int ms = static_cast<int>(now.time_since_epoch().count() % 1000);
    char name[64];
    std::snprintf(name, sizeof name, "recording_%04d_%02d_%02d_%02d_%02d_%02d_%03d.",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, ms);
    // With an error code passed in, exists() gives false for a failed look-up instead of throwing,
    // and the name then counts as free.
    std::error_code ec;
    if (!fs::exists(folder / (name + extension), ec)) return folder / (name + extension);
  }
}

}  // namespace engine
