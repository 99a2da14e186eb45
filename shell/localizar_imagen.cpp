/*
 * Chooses a sprite by the stored language, where 1 means Spanish and any other value falls back to
 * English.
 */
#include "shell/localizar_imagen.h"

#include "keys/stored_settings.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"

namespace frente {

void LocalizarImagen::Awake() {
  ActualizarEstado();
}

void LocalizarImagen::ActualizarEstado() {
  if (auto* image = GetComponent<engine::Image>())
    image->sprite = keys::DeviceLanguage.get() == 1 ? imEsp : imIng;
}

}  // namespace frente
