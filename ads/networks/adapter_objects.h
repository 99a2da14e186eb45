#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace frente {

struct AdSettings;

// The names of the network adapter objects a build can list, in a stable order.
const std::vector<std::string>& nombresAdaptadores();

// An object named `nombre` on the current screen carrying that network's adapter, with the
// build's ids set on it; nullptr for a name that is not one of nombresAdaptadores().
engine::GameObject* crearObjetoAdaptador(engine::World& world, std::string_view nombre,
                                         const AdSettings& settings);

}  // namespace frente
