#pragma once

#include <string>
#include <string_view>

// What the game asks of the phone's own platform classes (on Android, through the engine's bridge
// to Java). The desktop answers from the device of the run: its locale environment and the
// installation's device id. Each call throws std::runtime_error when the platform cannot answer.
namespace engine::host {

// Locale.getDefault(): getLanguage() in lower case ("es"), getCountry() in upper case ("ES";
// "" for a locale without one).
struct Locale {
  std::string language;
  std::string country;
};
Locale defaultLocale();

// Settings.Secure.getString(contentResolver, name). Only "android_id" is known here: the
// --device android_id value, else the id made for this installation.
std::string secureSetting(std::string_view name);

}  // namespace engine::host
