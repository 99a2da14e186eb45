#pragma once

#include "sprite_folder.h"

namespace make_art {

// The 96 px button icons, white on transparent so the game can tint them: "UI/icon_back",
// "UI/icon_replay", "UI/icon_close", "UI/icon_check", "UI/icon_plus", "UI/icon_trash" and
// "UI/icon_play", "UI/icon_pause", "UI/icon_share", "UI/icon_save", and the rating stars
// "UI/star_full" and "UI/star_empty"; for the menu "UI/icon_settings", "UI/icon_apps" (more
// apps), "UI/icon_policy", "UI/icon_ad_settings", "UI/icon_sound_on" and "UI/icon_sound_off".
void drawIcons(SpriteFolder& sprites);

}  // namespace make_art
