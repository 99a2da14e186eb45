#include "platform/sdk/simulated_network.h"

#include <array>

#include "platform/core/class_state.h"

namespace engine::sdk {
namespace {

std::array<SimulatedNetworkBehaviour, 3> behaviours;

const ClassState resetBehaviours{[] { behaviours = {}; }};

}  // namespace

void setSimulatedBehaviour(SimulatedNetwork network, SimulatedNetworkBehaviour behaviour) {
  behaviours[static_cast<size_t>(network)] = std::move(behaviour);
}

const SimulatedNetworkBehaviour& simulatedBehaviour(SimulatedNetwork network) {
  return behaviours[static_cast<size_t>(network)];
}

}  // namespace engine::sdk
