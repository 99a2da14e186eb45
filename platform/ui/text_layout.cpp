/*
 * Breaks text into lines greedily, measuring each candidate line with lineWidth, and works out the
 * size of the resulting block.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/text_line.h"

namespace engine {

std::vector<std::string> wrapLines(Font& font, int pixels, std::string_view text, int wrapWidth) {
  std::vector<std::string> lines;
  auto width = [&](const std::string& s) { return lineWidth(font, pixels, s); };
  size_t start = 0;
  // The <= lets an empty text, or the end after a final newline, still give an empty line: "a\n"
  // becomes "a" and "".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (wrapWidth <= 0) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      size_t pos = 0;
      while (pos < paragraph.size()) {
        // Two spaces in a row give an empty word, which keeps the extra space inside a line;
        // leading spaces vanish because the line is still empty.
        size_t space = paragraph.find(' ', pos);
        std::string word(
            paragraph.substr(pos, space == std::string_view::npos ? space : space - pos));
        std::string candidate = line.empty() ? word : line + " " + word;
        // The first word of a line is taken untested, so a word that is too wide gets its own
        // line.
        if (!line.empty() && width(candidate) > wrapWidth) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
      }
      // Pushed even when empty, so a blank paragraph keeps its height.
      lines.push_back(line);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

SDL_Point linesExtent(Font& font, int pixels, const std::vector<std::string>& lines, int skip) {
  int maxWidth = 0;
  for (auto& line : lines) maxWidth = std::max(maxWidth, lineWidth(font, pixels, line));
  return {maxWidth, static_cast<int>(lines.size()) * skip};
}

}  // namespace engine
