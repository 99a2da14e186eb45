#pragma once

#include <string>

#include "platform/core/component.h"

namespace frente {

// Gives the text label on its object the English or the Spanish text, by the stored language,
// when its screen is created and whenever ActualizarEstado() is called (the menu's language
// button, so the change shows at once).
class LocalizarTextoGeneral : public engine::Component {
 public:
  std::string EN_texto;
  std::string ES_texto;
  void Awake() override;
  void ActualizarEstado();
};

}  // namespace frente
