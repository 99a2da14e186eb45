#include "platform/device/device_info.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

#include "platform/core/whole_file.h"
#include "platform/device/locale_parsing.h"
#include "platform/device/proc_readings.h"

namespace engine {
namespace {

// The whole file, or "" when it can't be read or is no plain file.
std::string readText(const std::filesystem::path& file) {
  std::string why;
  return readWholeFile(file, 1 << 20, why).value_or("");
}

std::string trimmed(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  return std::string(text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1));
}

// cpufreq gives kHz. "cpu MHz" of /proc/cpuinfo is the current clock, which an idle core keeps
// far below its top speed, so the larger of both stands for the processor.
int processorFrequencyMHz(std::string_view cpuinfo) {
  std::string maxKHz = readText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  long long khz = 0;
  std::from_chars(maxKHz.data(), maxKHz.data() + maxKHz.size(), khz);
  return std::max(maxCpuMHz(cpuinfo), static_cast<int>(khz / 1000));
}

// Only amdgpu reports its memory through sysfs; every other card keeps the default.
int graphicsMemoryMB(int fallback) {
  long long largest = 0;
  std::error_code error;
  for (const auto& card : std::filesystem::directory_iterator("/sys/class/drm", error)) {
    std::string bytes = readText(card.path() / "device" / "mem_info_vram_total");
    long long value = 0;
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    largest = std::max(largest, value);
  }
  return largest > 0 ? static_cast<int>(largest / (1024 * 1024)) : fallback;
}

const char* homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  const passwd* user = getpwuid(getuid());
  return user != nullptr ? user->pw_dir : nullptr;
}

}  // namespace

const DeviceInfo& DeviceInfo::none() {
  static const DeviceInfo unknown;
  return unknown;
}

std::filesystem::path desktopDataFolder(const char* xdgDataHome, const char* home) {
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    return std::filesystem::path(xdgDataHome) / "frente";
  }
  if (home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "frente";
  }
  std::error_code error;
  return std::filesystem::temp_directory_path(error) / "frente";
}

void applyLocale(DeviceInfo& info, const SystemLocale& locale) {
  info.systemLanguage = locale.language;
  info.displayLanguage = locale.displayLanguage;
  info.country = locale.country;
  info.localeLanguage = locale.localeLanguage;
  info.localeCountry = locale.localeCountry;
}

DeviceInfo readDesktopDevice() {
  DeviceInfo info;
  applyLocale(info, parseLocale(effectiveLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                std::getenv("LANG"))));

  std::string cpuinfo = readText("/proc/cpuinfo");
  info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  if (info.processorCount == 0) info.processorCount = std::max(1, processorEntries(cpuinfo));
  info.processorFrequencyMHz = processorFrequencyMHz(cpuinfo);
  info.systemMemoryMB = memTotalMB(readText("/proc/meminfo"));
  info.graphicsMemoryMB = graphicsMemoryMB(info.graphicsMemoryMB);

  std::string product = trimmed(readText("/sys/class/dmi/id/product_name"));
  if (!product.empty()) info.productName = product;
  info.persistentDataPath = desktopDataFolder(std::getenv("XDG_DATA_HOME"), homeFolder());
  return info;
}

}  // namespace engine
