#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes a value for a query string; RFC 3986 unreserved characters stay as they are.
std::string percentEncode(std::string_view value);

}  // namespace engine
