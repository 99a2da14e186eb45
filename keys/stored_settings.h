#pragma once

#include "platform/store/stored_setting.h"

// Every stored setting of the game, declared once with its type and the value a read gives while
// it is absent. Read with `keys::Tiempo.get()`, write with `keys::Tiempo.set(60)` and then
// `engine::PlayerPrefs::Save()`.
namespace frente::keys {

using engine::IntSetting;
using engine::StringSetting;

// Interface and word language: 0 English, 1 Spanish.
inline constexpr IntSetting DeviceLanguage{"DeviceLanguage", 0};
// Start-up tells the first launch by this absent marker.
inline constexpr IntSetting DeviceLanguageAtStartup = DeviceLanguage.readingAbsentAs(-1);
// Round length in seconds: 30, 60, 90 or 120.
inline constexpr IntSetting Tiempo{"Tiempo", 30};
// 1: film the players during a round.
inline constexpr IntSetting RecordVideo{"RecordVideo", 1};
// 1: the game's sounds play (the menu's settings panel switches them).
inline constexpr IntSetting SoundOn{"SoundOn", 1};
// 1 when the screen was wider than tall at this launch.
inline constexpr IntSetting Landscape{"Landscape", 0};
// The largest short side of a round video, in pixels: 360, 480 or 540.
inline constexpr IntSetting CalidadMaxima{"CalidadMaxima", 360};
// 1: the finished round video at borrarRuta ("0": none) waits to be deleted.
inline constexpr IntSetting borrar{"borrar", 0};
inline constexpr StringSetting borrarRuta{"borrarRuta", "0"};
// Shares since the last rate-us prompt, and how many bring up the next one.
inline constexpr IntSetting NumTimesShared{"NumTimesShared", 0};
inline constexpr IntSetting NumToAsk{"NumToAsk", 2};
// 1 once a rating was sent; the stars chosen in the rate-us dialog.
inline constexpr IntSetting IsRated{"IsRated", 0};
inline constexpr IntSetting RateToSend{"RateToSend", 1};
inline constexpr IntSetting Coins{"Coins", 0};
// Rewarded videos watched since this launch.
inline constexpr IntSetting VideoVisto{"VideoVisto", 0};
// Selected category ids joined by ","; "0" is the player's own list, "" none.
inline constexpr StringSetting categorias{"categorias", "1"};
// Ad consent: 0 not answered yet, 1 accepted, 2 refused.
inline constexpr IntSetting GDPR_Aceptado{"GDPR_Aceptado", 0};
// The AdMob adapter asks for personalised ads unless consent was refused.
inline constexpr IntSetting GDPR_AceptadoEnAdmob = GDPR_Aceptado.readingAbsentAs(1);
// 1: the install has been reported to the analytics server.
inline constexpr IntSetting registrada{"registrada", 0};

}  // namespace frente::keys
