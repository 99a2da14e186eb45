#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text made fit for one log line: control characters (CR and LF among them) become
// escapes, so no text can forge a line of its own, and at most maxBytes of it are kept (cut at
// a character boundary, with a note of how much was left out).
std::string logText(std::string_view text, size_t maxBytes = 1024);

}  // namespace engine
