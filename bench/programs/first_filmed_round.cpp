// The game as launched from the command line (the same arguments), timing the frames it shows:
// prints the longest gap between two drawn frames from game second FROM on, and when it came.
//   frente_first_filmed_round FROM game-argument...
// Run with --realtime and a scenario that goes from the menu through a filmed round, it gives
// the longest frame of the first filmed round after launch.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_run.h"
#include "app/command_line.h"
#include "platform/core/time.h"
#include "platform/device/device_info.h"
#include "platform/media/main_view.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  double from = std::stod(argv[1]);
  auto parsed = frente::parseCommandLine(std::vector<std::string>(argv + 2, argv + argc));
  auto* options = std::get_if<frente::Options>(&parsed);
  if (!options) return 2;
  engine::DeviceInfo device = engine::readDesktopDevice();
  for (const auto& keyValue : options->deviceOverrides)
    if (engine::applyDeviceOverride(device, keyValue)) return 2;

  using Clock = std::chrono::steady_clock;
  Clock::time_point last{};
  double longest = 0, longestAt = 0;
  int frames = 0;
  auto timing = engine::MainView::drawn().subscribe([&](const engine::RenderedFrame&) {
    Clock::time_point now = Clock::now();
    double at = engine::Time::unscaledTime();
    if (at >= from) {
      double gap = std::chrono::duration<double, std::milli>(now - last).count();
      if (frames++ > 0 && gap > longest) {
        longest = gap;
        longestAt = at;
      }
    }
    last = now;
  });
  int status = frente::AppRun(*options, device).run();
  std::printf("longest_frame_ms %.1f at_s %.2f frames %d\n", longest, longestAt, frames);
  return status;
}
