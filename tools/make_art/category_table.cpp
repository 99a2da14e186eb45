/*
 * Turns a tab-separated text file into category rows in file order. readCategoryTable splits each
 * remaining line with fieldsOf, then checks the parts with idOf and parseHex. Only the strings
 * copied into a Category outlive the line buffer, which the next read reuses.
 */
#include "category_table.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string_view>

namespace make_art {
namespace {

// The fields are views into `line` and last only as long as its text. Two tabs in a row give an
// empty field, so the count still tells how many columns the line has.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

std::optional<int> idOf(std::string_view text) {
  int id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The number must use up the whole text: `12x`, `-3` and a value too large for an int are
  // refused.
  if (error != std::errc() || end != text.data() + text.size() || id < 0) return std::nullopt;
  return id;
}

}  // namespace

std::vector<Category> readCategoryTable(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "make-art: cannot read the category table " << path << "\n";
    return {};
  }
  std::vector<Category> categories;
  std::set<int> seen;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto fields = fieldsOf(line);
    // With a wrong count both values stay empty, which also stops the next test before it indexes
    // `fields`.
    const auto id = fields.size() == 4 ? idOf(fields[0]) : std::nullopt;
    const auto colour = fields.size() == 4 ? parseHex(fields[3]) : std::nullopt;
    if (!id || !colour || fields[1].empty() || fields[2].empty()) {
      std::cerr << "make-art: " << path.filename().string() << ":" << number
                << ": expected id, English name, Spanish name and #RRGGBB colour separated by tabs;"
                   " line skipped\n";
      continue;
    }
    // An id is recorded only once its line is valid, so a malformed line does not block a later
    // good one.
    if (!seen.insert(*id).second) {
      std::cerr << "make-art: " << path.filename().string() << ":" << number << ": id " << *id
                << " is already in the table; line skipped\n";
      continue;
    }
    categories.push_back({*id, std::string(fields[1]), std::string(fields[2]), *colour});
  }
  return categories;
}

}  // namespace make_art
