// The scenario parser: any file is steps in order within the longest scenario, or an error
// naming a line of it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/backend/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  engine::ScenarioError error{0, ""};
  std::optional<engine::Scenario> scenario = engine::parseScenario(in, error);
  if (!scenario) {
    if (error.line < 1 || error.message.empty()) std::abort();
    return 0;
  }
  double last = 0;
  for (const engine::ScenarioStep& step : scenario->steps) {
    if (!std::isfinite(step.at) || step.at < last || step.at > engine::kLongestScenarioSeconds)
      std::abort();
    last = step.at;
  }
  return 0;
}
