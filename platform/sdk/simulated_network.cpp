/*
 * Keeps the configured behaviour of each network in a map keyed by its name, and answers with
 * shared defaults for a network that has no entry.
 */
#include "platform/sdk/simulated_network.h"

#include <map>

#include "platform/core/class_state.h"

namespace engine::sdk {
namespace {

std::map<std::string, SimulatedNetworkBehaviour, std::less<>> behaviours;

const ClassState resetBehaviours{[] { behaviours.clear(); }};

}  // namespace

void setSimulatedBehaviour(SimulatedNetwork network, SimulatedNetworkBehaviour behaviour) {
  behaviours.insert_or_assign(std::string(network.name), std::move(behaviour));
}

const SimulatedNetworkBehaviour& simulatedBehaviour(SimulatedNetwork network) {
  static const SimulatedNetworkBehaviour defaults;
  // The reference returned may point into the map, so setting the same network again changes what
  // its holder sees.
  auto found = behaviours.find(network.name);
  return found == behaviours.end() ? defaults : found->second;
}

}  // namespace engine::sdk
