#pragma once

#include <memory>

#include "platform/core/component.h"

namespace engine {
class Sprite;
}

namespace frente {

// Gives the image element on its object the English or the Spanish picture, by the stored
// language, when its screen is created and whenever ActualizarEstado() is called.
class LocalizarImagen : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> imIng;
  std::shared_ptr<engine::Sprite> imEsp;
  void Awake() override;
  void ActualizarEstado();
};

}  // namespace frente
