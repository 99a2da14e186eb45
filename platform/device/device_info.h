#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/media_device_settings.h"

namespace engine {

// What the game knows about the device it runs on, as services().device: read at launch (with
// --device overrides) and updated with the real screen size once the window exists. The
// defaults are those of a desktop that tells nothing about itself.
struct DeviceInfo {
  std::string systemLanguage = "English";  // English name of the language: "Spanish", "French"
  int screenWidth = 540, screenHeight = 1170;
  int graphicsMemoryMB = 1024;  // Linux has no general way to ask; a mid-range card's memory
  int processorCount = 0;
  int processorFrequencyMHz = 0;  // 0 when unknown
  int systemMemoryMB = 0;
  std::string productName = "Desktop";
  std::filesystem::path persistentDataPath;
  std::string country = "00";               // two-letter code like "ES"; "00" when unknown
  std::string displayLanguage = "English";  // the language's own name: "español", "English"
  std::filesystem::path galleryFolder;  // where saved videos go; empty: the user's videos folder
  // The default locale: language code in lower case, region in upper case ("" when none).
  std::string localeLanguage = "en";
  std::string localeCountry = "US";
  // A fixed device id ("android_id"); none: the one made for this installation.
  std::optional<std::string> androidId;
  MediaDeviceSettings media;  // cameras and microphone

  // The device of a run that was told nothing: every value at its default.
  static const DeviceInfo& none();
};

struct SystemLocale;
// Sets every value that the device's locale decides.
void applyLocale(DeviceInfo& info, const SystemLocale& locale);

// The values of this Linux desktop: locale environment, /proc, /sys. The screen keeps its
// defaults; the window sets the real size once it exists.
DeviceInfo readDesktopDevice();

// The data folder: $XDG_DATA_HOME/frente when that is an absolute path, else
// HOME/.local/share/frente; the system's temporary folder when neither is known.
std::filesystem::path desktopDataFolder(const char* xdgDataHome, const char* home);

// Applies one `--device KEY=VALUE` of the command line. Keys: language (a language name or
// code), screen (WxH), gpu_mb, cores, mhz, ram_mb, country (two letters), display_language,
// gallery (a folder), locale (a POSIX locale name: sets every value the locale environment
// sets), android_id, and the camera and microphone keys (platform/device/media_device_override.h).
// Gives the error message, naming the key, when the text can't be applied; `info` is then
// unchanged.
std::optional<std::string> applyDeviceOverride(DeviceInfo& info, std::string_view keyValue);

}  // namespace engine
