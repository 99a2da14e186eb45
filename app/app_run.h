#pragma once

#include <filesystem>

#include "app/command_line.h"
#include "platform/device/device_info.h"

namespace frente {

// One run of the game, from launch to quit: it owns the window (or the headless frames), the
// stored settings, the world and the frame loop. Class-level state starts afresh with every
// run, so one process can launch, quit and relaunch against the same data folder.
class AppRun {
 public:
  AppRun(Options options, engine::DeviceInfo device);
  // The process exit status: 0 when the run ended normally, 3 when a scenario step could not
  // be carried out.
  int run();

 private:
  Options options_;
  engine::DeviceInfo device_;
};

// The data folder of a launch: --data, or the user's data folder.
std::filesystem::path dataFolder(const Options& options, const engine::DeviceInfo& device);

}  // namespace frente
