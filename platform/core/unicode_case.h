#pragma once

#include <string>
#include <string_view>

namespace engine {

// Letters of every script in lower or upper case, one character for one ("Ελ" gives "ελ",
// "Жи" gives "жи"); bytes that are not UTF-8 stay as they are.
std::string lowerCase(std::string_view text);
std::string upperCase(std::string_view text);

}  // namespace engine
