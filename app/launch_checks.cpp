/*
 * Loads the scenario, if one was asked for, and then the build settings, and stops at the first
 * broken file with a message on stderr. The caller gets both parts or nothing, never half of a
 * launch.
 */
#include "app/launch_checks.h"

#include <iostream>
#include <sstream>
#include <string>

#include "platform/core/whole_file.h"

namespace frente {
namespace {

// A scenario is a page or two of steps; a file far past this is a mistake.
constexpr size_t kMaxScenarioBytes = 4 << 20;

}  // namespace

std::optional<LaunchInput> checkLaunch(const Options& options) {
  LaunchInput launch;
  if (options.scenario) {
    std::string problem;
    std::optional<std::string> text =
        engine::readWholeFile(*options.scenario, kMaxScenarioBytes, problem);
    if (!text) {
      std::cerr << "frente: scenario " << options.scenario->string() << " " << problem << '\n';
      return std::nullopt;
    }
    std::istringstream in(std::move(*text));
    engine::ScenarioError error;
    launch.scenario = engine::parseScenario(in, error);
    // Empty here means the text did not parse, and error says where; without --scenario the field
    // also stays empty, but that is no error.
    if (!launch.scenario) {
      std::cerr << "frente: " << options.scenario->string() << ":" << error.line << ": "
                << error.message << '\n';
      return std::nullopt;
    }
  }
  auto read = readBuildSettings(options.config);
  if (auto* error = std::get_if<std::string>(&read)) {
    std::cerr << "frente: " << *error << '\n';
    return std::nullopt;
  }
  launch.settings = std::get<BuildSettings>(std::move(read));
  return launch;
}

}  // namespace frente
