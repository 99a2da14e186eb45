#pragma once

#include <string_view>
#include <vector>

#include "ads/networks/ad_network.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace frente {

struct AdSettings;

// Every ad network a build can list, in the order the controller initialises them by default.
const std::vector<AdNetwork>& adNetworks();
// The network of that adapter name, or nullptr.
const AdNetwork* findAdNetwork(std::string_view adapter);

// An object named `nombre` on the current screen carrying that network's adapter, with the
// build's values set on it; nullptr for a name that is not one of the table.
engine::GameObject* crearObjetoAdaptador(engine::World& world, std::string_view nombre,
                                         const AdSettings& settings);

}  // namespace frente
