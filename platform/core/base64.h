#pragma once

#include <string>
#include <string_view>

namespace engine {

// Standard base64 (RFC 4648) with padding, as data: URLs carry it.
std::string base64(std::string_view bytes);

}  // namespace engine
