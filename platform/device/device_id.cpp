#include "platform/device/device_id.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/whole_file.h"

namespace engine {
namespace {

constexpr const char* kFileName = "device_id";
constexpr size_t kDigits = 16;
// An id and its line end, with room to spare; anything longer holds no id.
constexpr size_t kMaxFileBytes = 256;

bool wellFormed(const std::string& id) {
  return id.size() == kDigits &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string newId() {
  std::random_device entropy;
  uint64_t bits = (static_cast<uint64_t>(entropy()) << 32) | entropy();
  char text[kDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

// Written beside and renamed over, so a launch that stops half-way never leaves half an id.
void keep(const std::filesystem::path& file, const std::string& id) {
  std::filesystem::path partial = file;
  partial += ".new";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << id << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::filesystem::remove(partial, error);
    throw std::runtime_error("cannot keep the device id in " + file.string());
  }
}

}  // namespace

std::string installationDeviceId(const std::filesystem::path& dataFolder) {
  if (dataFolder.empty()) throw std::runtime_error("no data folder to keep the device id in");
  std::filesystem::path file = dataFolder / kFileName;
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    // Never a pipe or a device: opening one could wait for ever, and it holds no id anyway.
    std::string why;
    std::string id;
    std::istringstream(readWholeFile(file, kMaxFileBytes, why).value_or("")) >> id;
    if (wellFormed(id)) return id;
    Log::warning("The device id file " + file.string() + " holds no device id; a new one is made");
  }
  std::string id = newId();
  keep(file, id);
  return id;
}

}  // namespace engine
