/*
 * Plays a named sound, reading the setting at each call, so a change applies from the next sound
 * on.
 */
#include "game/round_sounds.h"

#include "keys/stored_settings.h"
#include "platform/core/services.h"
#include "platform/media/sounds.h"

namespace frente {

void playRoundSound(std::string_view name) {
  if (keys::SoundOn.get() != 0) engine::services().sounds->play(name);
}

}  // namespace frente
