#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace make_art {

// One font file opened at the pixel sizes asked for, each size opened once.
class FontBook {
 public:
  explicit FontBook(std::filesystem::path path);
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // The font at `size` pixels; nullptr (and a log line) when it cannot be opened.
  TTF_Font* at(int size);

 private:
  std::filesystem::path path_;
  std::map<int, TTF_Font*> fonts_;
};

// The lines centred under each other, one font size apart, cropped to the drawn pixels.
std::optional<Mask> renderLines(FontBook& fonts, const std::vector<std::string>& lines, int size);

struct FittedText {
  Mask mask;
  int size = 0;
  bool fits = false;  // false: even the smallest size overflows the box
};

// Sets `text` as large as possible, from `maxSize` down to `minSize`, in a box of `maxWidth` by
// `maxHeight`: on one line, or on two lines broken at the space that balances them best. When
// nothing fits, the last setting tried at `minSize` comes back with `fits` false.
std::optional<FittedText> fitText(FontBook& fonts, std::string_view text, int maxWidth,
                                  int maxHeight, int maxSize, int minSize);

}  // namespace make_art
