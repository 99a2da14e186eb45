// The device_id file of the data folder: whatever it holds, the launch gets a well-formed id,
// and it keeps that id for the next launch.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/device/device_id.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::ScratchFolder folder("device-id");
  folder.write("device_id", data, size);
  std::string id = engine::installationDeviceId(folder.path());
  if (id.size() != 16 || id.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    std::abort();
  if (engine::installationDeviceId(folder.path()) != id) std::abort();
  return 0;
}
