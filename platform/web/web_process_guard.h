#pragma once

#include <sys/types.h>

#include <string>

namespace engine {

// Ends the web engine's processes when the game ends, however it ends (a crash or kill -9
// included), whatever their pages' scripts are doing. A small watcher process, forked before the
// first web process starts, waits for the game to close its end of a pipe -- which the kernel
// does when the game dies -- and then kills every web process that carries this run's mark in
// its environment. The web processes inherit the mark from the game's environment.
class WebProcessGuard {
 public:
  // Starts the watcher; when that fails (logged), nothing guards the processes but their pages.
  WebProcessGuard();
  // Lets the watcher end the processes left and waits for it.
  ~WebProcessGuard();
  WebProcessGuard(const WebProcessGuard&) = delete;
  WebProcessGuard& operator=(const WebProcessGuard&) = delete;

  // The environment variable that marks this run's web processes, and its value.
  static constexpr const char* kVariable = "FRENTE_WEB_RUN";
  const std::string& mark() const { return mark_; }

 private:
  std::string mark_;
  pid_t watcher_ = -1;
  int pipe_ = -1;  // the game's end
};

}  // namespace engine
