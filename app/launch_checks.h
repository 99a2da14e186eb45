#pragma once

#include <optional>

#include "app/build_settings.h"
#include "app/command_line.h"
#include "platform/backend/scenario.h"

namespace frente {

// What a launch reads before anything opens: the scenario file and the build settings.
struct LaunchInput {
  std::optional<engine::Scenario> scenario;
  BuildSettings settings;
};

// Reads and checks them; none when a file is broken: the message, naming the file and the line
// or setting, is on stderr and the launch ends with status 2 (the player's typo, not a crash).
std::optional<LaunchInput> checkLaunch(const Options& options);

}  // namespace frente
