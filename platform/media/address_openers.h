#pragma once

#include <string_view>

#include "platform/media/address_opener.h"

namespace engine {

// Only a "scheme:rest" address without spaces or control characters is handed on, so an address
// can never be read as an option of the opening program or split into several.
bool openableAddress(std::string_view address);

// Headless runs: logs "Open address: " with the address and opens nothing.
class LoggedAddressOpener final : public AddressOpener {
 public:
  bool open(std::string_view address) override;
};

// The desktop: the system's own handler for the address (SDL_OpenURL, xdg-open on Linux).
class SystemAddressOpener final : public AddressOpener {
 public:
  bool open(std::string_view address) override;
};

}  // namespace engine
