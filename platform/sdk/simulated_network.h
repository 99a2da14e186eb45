#pragma once

#include <string>
#include <string_view>

namespace engine::sdk {

// The ad networks' client libraries cannot run on a desktop, so each one is simulated: its ads
// load after a delay, fill or not as configured, and show as real objects on top of the screen
// (a banner strip, a full-screen interstitial card, a video with a countdown) whose buttons a
// player or a scenario can tap.
//
// Every callback of a simulated library arrives on the main thread from the frame loop
// (World::update), never inside the call that caused it. Waits run on unscaled time, so a paused
// game (timeScale 0) still gets its ads, and headless runs with a fixed frame step and --seed
// repeat exactly. Without a running World a library writes a log line and its loads never
// answer, like a phone without a connection.
//
// A library names itself with one of these (its `kNetwork`), by the name its log lines carry.
struct SimulatedNetwork {
  std::string_view name;  // "AdMob": "AdMob (simulated): ..."
};

// How one simulated network answers. Set per network at start-up (from the build settings);
// every app run starts from the defaults, which a network keeps until it is set.
struct SimulatedNetworkBehaviour {
  enum class Fill { Always, Never, Fraction };
  Fill fill = Fill::Always;
  // With Fill::Fraction, the chance that a load fills; each load draws once from
  // engine::Random, so the run's seed decides.
  double fillFraction = 1.0;
  // Unscaled seconds from a load call to its answer (loaded or failed). 0: the next frame.
  double loadDelaySeconds = 1.0;
  // What a load that does not fill reports to the failure callback.
  std::string failureMessage = "No fill";
  // Length of a video ad (rewarded videos; the Vantor Ads video placement).
  double videoSeconds = 5.0;
};

void setSimulatedBehaviour(SimulatedNetwork network, SimulatedNetworkBehaviour behaviour);
const SimulatedNetworkBehaviour& simulatedBehaviour(SimulatedNetwork network);

}  // namespace engine::sdk
