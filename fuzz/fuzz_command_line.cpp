// The command line and its --device values: the input is arguments separated by NUL bytes. Any
// of them is options or one message, never a crash; every --device value the parser takes is
// then applied to a device, which either takes it or names what is wrong.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "platform/device/device_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"frente"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(std::move(current));
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  args.push_back(std::move(current));
  auto parsed = frente::parseCommandLine(args);
  if (auto* message = std::get_if<std::string>(&parsed)) {
    if (message->empty()) std::abort();
    return 0;
  }
  const auto& options = std::get<frente::Options>(parsed);
  engine::DeviceInfo device;
  for (const std::string& value : options.deviceOverrides) {
    if (auto error = engine::applyDeviceOverride(device, value)) {
      if (error->empty()) std::abort();
    }
  }
  // Any bytes as one value, too: the parser may refuse some before they reach a device.
  engine::DeviceInfo device2;
  if (auto error = engine::applyDeviceOverride(
          device2, std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (error->empty()) std::abort();
  }
  return 0;
}
