/*
 * Picks the label's text from the stored language: 1 gives Spanish, every other value English;
 * without a label nothing changes.
 */
#include "shell/localizar_texto_general.h"

#include "keys/stored_settings.h"
#include "platform/ui/text.h"

namespace frente {

void LocalizarTextoGeneral::Awake() {
  ActualizarEstado();
}

void LocalizarTextoGeneral::ActualizarEstado() {
  if (auto* label = GetComponent<engine::Text>())
    label->text = keys::DeviceLanguage.get() == 1 ? ES_texto : EN_texto;
}

}  // namespace frente
