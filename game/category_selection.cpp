/*
 * Scans from comma to comma; a text without one, even an empty text, comes back as a single piece.
 */
#include "game/category_selection.h"

namespace frente {

std::vector<std::string> splitSelection(std::string_view selection) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t end = selection.find(',', start);
    pieces.emplace_back(selection.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace frente
