#pragma once

#include <string>

namespace frente {

// Case changes of ASCII letters only; network keys, kinds and device codes are compared this
// way, and other bytes (UTF-8 letters) stay as they are.
inline std::string minusculas(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

inline std::string mayusculas(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace frente
