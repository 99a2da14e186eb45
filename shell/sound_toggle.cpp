/*
 * Flips the stored sound setting, saves it and redraws the icon from the stored value.
 */
#include "shell/sound_toggle.h"

#include "keys/stored_settings.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"

namespace frente {

void SoundToggle::Awake() {
  show();
}

void SoundToggle::toggleSound() {
  // Any nonzero value counts as on and turns to 0.
  keys::SoundOn.set(keys::SoundOn.get() != 0 ? 0 : 1);
  engine::PlayerPrefs::Save();
  show();
}

void SoundToggle::show() {
  if (icon) icon->sprite = keys::SoundOn.get() != 0 ? soundOn : soundOff;
}

}  // namespace frente
