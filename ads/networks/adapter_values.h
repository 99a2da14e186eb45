#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace frente {

// A value of a network adapter that the build settings may set: a text or a flag.
using AdapterValue = std::variant<std::string, bool>;
// An adapter's values by key, as its group of the build settings gives them.
using AdapterValues = std::map<std::string, AdapterValue, std::less<>>;

}  // namespace frente
