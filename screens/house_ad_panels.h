#pragma once

namespace engine {
class GameObject;
}

namespace frente {

struct AdSettings;

// Puts the house-ad adapter on its object, with the panels it shows its pages in.
void montarNuestra(engine::GameObject& objeto, const AdSettings& settings);

}  // namespace frente
