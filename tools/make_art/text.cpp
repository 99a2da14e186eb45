/*
 * Turns strings into coverage masks with SDL_ttf. Fitting splits the text into words, then walks
 * down the font sizes, rendering a one-line and a two-line setting at each until one is inside the
 * box. Each setting is drawn line by line, stacked into one block and cropped, so sizes are judged
 * by visible pixels and not by font metrics. Opened fonts stay in the shared font book, which
 * makes repeated searches over the same sizes cheap.
 */
#include "text.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <utility>

namespace make_art {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Draws in opaque white so that the alpha channel alone carries the glyph's coverage. The
// conversion to ARGB8888 fixes alpha in the top eight bits, where the loop reads it.
std::optional<Mask> renderLine(TTF_Font* font, const std::string& line) {
  const SurfacePtr rendered(
      TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}), &SDL_FreeSurface);
  if (!rendered) {
    std::cerr << "make-art: cannot render \"" << line << "\": " << TTF_GetError() << "\n";
    return std::nullopt;
  }
  const SurfacePtr argb(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                        &SDL_FreeSurface);
  if (!argb) {
    std::cerr << "make-art: cannot convert \"" << line << "\": " << SDL_GetError() << "\n";
    return std::nullopt;
  }
  Mask mask{argb->w, argb->h, std::vector<float>(static_cast<std::size_t>(argb->w * argb->h))};
  for (int y = 0; y < argb->h; ++y) {
    // Rows are found through the pitch because SDL may pad them beyond the visible width.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      mask.coverage[static_cast<std::size_t>(y * argb->w + x)] =
          static_cast<float>(row[x] >> 24) / 255.0f;
    }
  }
  return mask;
}

Mask croppedToInk(const Mask& mask) {
  int left = mask.width, top = mask.height, right = -1, bottom = -1;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.at(x, y) > 0.0f) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // right is still -1 when no pixel had ink, as with blank text; the bounds would then give
  // negative sizes, so an empty mask is returned.
  if (right < 0) return Mask{};
  Mask out{right - left + 1, bottom - top + 1, {}};
  out.coverage.reserve(static_cast<std::size_t>(out.width * out.height));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) out.coverage.push_back(mask.at(x, y));
  }
  return out;
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    // A missing space counts as the end of the text, so the last word is kept. Repeated spaces
    // give an empty range that is skipped: "a  b" yields two words.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string line;
  for (std::size_t i = from; i < to; ++i) line += (i == from ? "" : " ") + words[i];
  return line;
}

int widthOf(TTF_Font* font, const std::string& line) {
  int width = 0;
  int height = 0;
  TTF_SizeUTF8(font, line.c_str(), &width, &height);
  return width;
}

// The two-line break whose longer line is shortest; empty when there is nothing to break.
std::vector<std::string> balancedBreak(TTF_Font* font, const std::vector<std::string>& words) {
  std::vector<std::string> best;
  int bestWidth = 0;
  // Both lines get at least one word, so fewer than two words leave the result empty. The strict
  // comparison below keeps the earliest split on a tie.
  for (std::size_t split = 1; split < words.size(); ++split) {
    std::vector<std::string> lines{joined(words, 0, split), joined(words, split, words.size())};
    const int width = std::max(widthOf(font, lines[0]), widthOf(font, lines[1]));
    if (best.empty() || width < bestWidth) {
      best = std::move(lines);
      bestWidth = width;
    }
  }
  return best;
}

}  // namespace

FontBook::FontBook(std::filesystem::path path) : path_(std::move(path)) {}

// The fonts are owned here, so the book has to be destroyed before TTF_Quit is called.
FontBook::~FontBook() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

// Only successful opens are remembered; a size that failed is tried, and logged, again on the next
// call. The returned pointer belongs to the book and must not be closed by the caller.
TTF_Font* FontBook::at(int size) {
  if (const auto found = fonts_.find(size); found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(path_.string().c_str(), size);
  if (!font) {
    std::cerr << "make-art: cannot open font " << path_ << ": " << TTF_GetError() << "\n";
    return nullptr;
  }
  fonts_.emplace(size, font);
  return font;
}

// The list must hold at least one line. One line that fails to render gives up the whole block.
std::optional<Mask> renderLines(FontBook& fonts, const std::vector<std::string>& lines, int size) {
  TTF_Font* font = fonts.at(size);
  if (!font) return std::nullopt;
  std::vector<Mask> rendered;
  int width = 0;
  for (const std::string& line : lines) {
    auto mask = renderLine(font, line);
    if (!mask) return std::nullopt;
    width = std::max(width, mask->width);
    rendered.push_back(std::move(*mask));
  }
  const int step = size;
  // The last line needs its full height, the ones before it only a step: two lines at size 40 take
  // 40 pixels plus the second line's height.
  const int height = step * static_cast<int>(rendered.size() - 1) + rendered.back().height;
  Mask block{width, height, std::vector<float>(static_cast<std::size_t>(width * height), 0.0f)};
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    const Mask& line = rendered[i];
    const int left = (width - line.width) / 2;
    const int top = step * static_cast<int>(i);
    for (int y = 0; y < line.height; ++y) {
      for (int x = 0; x < line.width; ++x) {
        float& target = block.coverage[static_cast<std::size_t>((top + y) * width + left + x)];
        // Lines can be taller than the step and so overlap; taking the maximum stops the empty
        // part of one line from erasing the ink of another.
        target = std::max(target, line.at(x, y));
      }
    }
  }
  return croppedToInk(block);
}

std::optional<FittedText> fitText(FontBook& fonts, std::string_view text, int maxWidth,
                                  int maxHeight, int maxSize, int minSize) {
  const std::vector<std::string> words = wordsOf(text);
  // Text without words fits trivially, and the empty mask must be expected by the caller.
  if (words.empty()) return FittedText{Mask{}, maxSize, true};
  std::optional<FittedText> last;
  for (int size = maxSize; size >= minSize; --size) {
    TTF_Font* font = fonts.at(size);
    if (!font) return std::nullopt;
    // One line is tried before two at the same size, so a break is used only where it allows
    // larger text. A single word has no break and its empty second entry is skipped.
    for (const auto& lines :
         {std::vector<std::string>{joined(words, 0, words.size())}, balancedBreak(font, words)}) {
      if (lines.empty()) continue;
      auto mask = renderLines(fonts, lines, size);
      if (!mask) return std::nullopt;
      const bool fits = mask->width <= maxWidth && mask->height <= maxHeight;
      last = FittedText{std::move(*mask), size, fits};
      if (fits) return last;
    }
  }
  // Still empty if minSize is above maxSize, since no size was tried.
  return last;
}

}  // namespace make_art
