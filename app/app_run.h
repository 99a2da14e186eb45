#pragma once

#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "platform/device/device_info.h"

namespace frente {

// One run of the game, from launch to quit: it owns the window (or the headless frames, or the
// page's canvas), the stored settings, the world and the frame loop. Class-level state starts
// afresh with every run, so one process can launch, quit and relaunch against the same data
// folder. A native program calls run(); a page, which cannot block, calls launch() and then
// frame() from its animation frames, keeping the run on the heap between them.
class AppRun {
 public:
  AppRun(Options options, engine::DeviceInfo device);
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  // The launch, then frames until the run ends; the process exit status.
  int run();
  // Everything up to the first frame; false when the launch could not go on (status() says why).
  bool launch();
  // One drawn frame; false once the run has ended, when everything it opened is closed.
  bool frame();
  // The process exit status: 0 when the run ended normally, 1 when SDL or the backend could not
  // start, 2 for broken launch input, 3 when a scenario step could not be carried out.
  int status() const { return status_; }

 private:
  struct Live;
  void end();

  Options options_;
  engine::DeviceInfo device_;
  std::unique_ptr<Live> live_;
  bool sdlStarted_ = false;
  int status_ = 0;
};

// The data folder of a launch: --data, or the user's data folder.
std::filesystem::path dataFolder(const Options& options, const engine::DeviceInfo& device);

}  // namespace frente
