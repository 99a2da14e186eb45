#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "colour.h"

namespace make_art {

// One category tile: its id (the picture's file name) and what it shows.
struct Category {
  int id = 0;
  std::string englishName;
  std::string spanishName;
  Colour colour;
};

// Reads the category table: one tab-separated line per category (id, English name, Spanish name,
// tile colour as #RRGGBB). Blank lines and lines starting with '#' are skipped; a malformed line or
// a repeated id is logged with its line number and left out. An unreadable file gives no rows.
std::vector<Category> readCategoryTable(const std::filesystem::path& path);

}  // namespace make_art
