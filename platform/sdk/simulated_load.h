#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/sdk/simulated_network.h"

// The timing every simulated network shares: loads that answer after the configured delay and
// callbacks delivered from the frame loop.
namespace engine::sdk::detail {

// "AdMob (simulated): " followed by the text, in the diagnostic log.
void say(SimulatedNetwork network, std::string_view text);

// Runs `action` as a routine of the world once `seconds` of unscaled time have passed (never
// inside the call; from a callback, the next frame at the earliest), unless `owner` has gone by
// then; `owner` is kept alive while it runs. False, with a log line, when no world runs.
bool runLater(SimulatedNetwork network, double seconds, std::weak_ptr<const void> owner,
              std::function<void()> action);

// Starts one load of `what`: whether it fills is drawn now, `answer(filled)` runs after the
// network's load delay. False, with a log line, when no world runs: it never answers.
bool startLoad(SimulatedNetwork network, std::string_view what, std::weak_ptr<const void> owner,
               std::function<void(bool filled)> answer);

}  // namespace engine::sdk::detail
