#pragma once

#include <string>
#include <string_view>

namespace frente_tools {

enum class Collation { English, Spanish };

// A key that puts names in dictionary order, word by word ("San Marino" before "Santa Lucía"; a
// hyphen parts words like a blank): case, accents and other punctuation do not count; in Spanish
// "ñ" is a letter of its own after "n".
std::string sortKey(std::string_view name, Collation collation);

}  // namespace frente_tools
