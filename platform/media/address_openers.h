#pragma once

#include <string>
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

// The store's own addresses have no handler on a desktop: "market://details?id=..." and
// "market://search?q=..." become the store's web pages; any other address stays as it is.
std::string desktopAddress(std::string_view address);

// The desktop: the system's own handler for the address (SDL_OpenURL, xdg-open on Linux), the
// store's web page for a store address.
class SystemAddressOpener final : public AddressOpener {
 public:
  bool open(std::string_view address) override;
};

}  // namespace engine
