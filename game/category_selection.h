#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace frente {

// The stored selection "categorias" split at every ","; empty pieces stay.
std::vector<std::string> splitSelection(std::string_view selection);

}  // namespace frente
