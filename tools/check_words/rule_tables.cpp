/*
 * Turns five tab-separated tables into one WordRules. A shared reader walks the lines, checks the
 * field count and hands the fields to a small function per table, which either stores the rule or
 * returns the reason it cannot. Bad lines and unreadable tables add a problem and are passed over,
 * so the rules that did parse are still returned.
 */
#include "tools/check_words/rule_tables.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace frente_tools {

namespace {

// Empty fields in the middle are kept, but a separator at the end adds none: "a", tab gives one
// field, not two, and so fails a two-field table.
std::vector<std::string> splitAt(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
  return fields;
}

// True only when the whole text is a number that fits: "12x", "+12", "12 " and an empty text all
// fail. count may already be changed on failure, so callers must test the result first.
bool readCount(const std::string& text, size_t& count) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size();
}

// Calls `take` with the fields of every rule line of one table; `take` says what is wrong with a
// line, or nothing when it is fine.
template <typename Take>
void readTable(const std::filesystem::path& file, size_t fieldCount,
               std::vector<std::string>& problems, Take take) {
  std::ifstream in(file);
  if (!in) {
    problems.push_back(file.string() + ": cannot be read");
    return;
  }
  size_t number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before the skip, so reported numbers match the file's own lines, comments included.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    auto fields = splitAt(line, '\t');
    // take runs only on the exact field count, which is what lets the functions below index f
    // without checks.
    std::string why = fields.size() == fieldCount
                          ? take(fields)
                          : "wants " + std::to_string(fieldCount) + " tab-separated fields";
    if (!why.empty()) problems.push_back(file.string() + ":" + std::to_string(number) + ": " + why);
  }
}

}  // namespace

WordRules readWordRules(const std::filesystem::path& folder, std::vector<std::string>& problems) {
  WordRules rules;
  readTable(folder / "sizes.tsv", 2, problems, [&](const std::vector<std::string>& f) {
    size_t size = 0;
    if (!readCount(f[1], size)) return std::string("the size is not a number");
    // A later line for the same list replaces the earlier size.
    rules.sizes[f[0]] = size;
    return std::string();
  });
  readTable(folder / "kept.tsv", 2, problems, [&](const std::vector<std::string>& f) {
    rules.kept.push_back({f[0], f[1]});
    return std::string();
  });
  readTable(folder / "repeats.tsv", 3, problems, [&](const std::vector<std::string>& f) {
    size_t times = 0;
    // One time is already the limit for a word without a rule.
    if (!readCount(f[2], times) || times < 2) return std::string("the times are not 2 or more");
    rules.repeats[f[0]][f[1]] = times;
    return std::string();
  });
  readTable(folder / "replaced.tsv", 2, problems, [&](const std::vector<std::string>& f) {
    rules.replaced.push_back({f[0], f[1]});
    return std::string();
  });
  readTable(folder / "sorted.tsv", 2, problems, [&](const std::vector<std::string>& f) {
    if (f[0] != "en" && f[0] != "es") return std::string("the language is not en or es");
    rules.sorted.push_back(
        {f[0] == "es" ? Collation::Spanish : Collation::English, splitAt(f[1], ' ')});
    return std::string();
  });
  return rules;
}

}  // namespace frente_tools
