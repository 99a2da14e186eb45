#pragma once

#include <string_view>

namespace engine {

// Opens an address (a store page, a web page, a mail link) with the device's own handler, as
// services().openAddress.
class AddressOpener {
 public:
  virtual ~AddressOpener() = default;
  // False when nothing could open it.
  virtual bool open(std::string_view address) = 0;

  // A device with nothing to open addresses with: open() is false.
  static AddressOpener& none();
};

}  // namespace engine
