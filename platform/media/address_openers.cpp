/*
 * Checks addresses and then either logs them or hands them to the system. Both openers pass
 * through the same check first, so a headless run refuses the same addresses as the desktop. Only
 * the system opener rewrites store addresses.
 */
#include "platform/media/address_openers.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/log.h"

namespace engine {
namespace {

bool refused(std::string_view address) {
  if (openableAddress(address)) return false;
  Log::warning("Not an address that can be opened: " + std::string(address));
  return true;
}

}  // namespace

bool openableAddress(std::string_view address) {
  size_t colon = address.find(':');
  // Needs text on both sides of the colon: "mailto:" alone is refused.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size()) return false;
  auto schemeChar = [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  };
  std::string_view scheme = address.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0])) ||
      !std::all_of(scheme.begin(), scheme.end(), schemeChar))
    return false;
  // Spaces and control characters are refused anywhere in the address; bytes above 0x7F pass.
  return std::none_of(address.begin(), address.end(),
                      [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

std::string desktopAddress(std::string_view address) {
  constexpr std::string_view store = "market://";
  if (!address.starts_with(store)) return std::string(address);
  std::string_view rest = address.substr(store.size());
  // "search?q=x" goes directly under store/, while "details?id=x" goes under store/apps/. The rest
  // of the address is kept unchanged.
  const char* page = rest.starts_with("search") ? "https://play.google.com/store/"
                                                : "https://play.google.com/store/apps/";
  return page + std::string(rest);
}

bool LoggedAddressOpener::open(std::string_view address) {
  if (refused(address)) return false;
  Log::write("Open address: " + std::string(address));
  return true;
}

bool SystemAddressOpener::open(std::string_view address) {
  if (refused(address)) return false;
  std::string page = desktopAddress(address);
  // SDL_OpenURL returns 0 on success, and SDL_GetError then explains a failure.
  if (SDL_OpenURL(page.c_str()) == 0) return true;
  Log::error("Could not open " + page + ": " + SDL_GetError());
  return false;
}

}  // namespace engine
