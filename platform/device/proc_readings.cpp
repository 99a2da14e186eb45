/*
 * Extracts numbers from "name : value" text in the layout of Linux's /proc files. Each reading
 * passes a field name and a callback to forEachField, which walks the text line by line and calls
 * back for each matching line; the callbacks take the maximum, count or parse.
 */
#include "platform/device/proc_readings.h"

#include <charconv>
#include <cmath>

#include "platform/core/number_text.h"

namespace engine {
namespace {

// Calls visit(value) for the text after ':' of every line whose name (before ':', spaces
// trimmed) is `name`.
template <typename Visit>
void forEachField(std::string_view text, std::string_view name, Visit visit) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view field = line.substr(0, colon);
    // Cuts the padding before the colon, so "cpu MHz\t\t" matches "cpu MHz". For a blank name npos
    // + 1 wraps to 0 and leaves an empty field.
    field = field.substr(0, field.find_last_not_of(" \t") + 1);
    if (field != name) continue;
    std::string_view value = line.substr(colon + 1);
    size_t start = value.find_first_not_of(" \t");
    visit(start == std::string_view::npos ? std::string_view() : value.substr(start));
  }
}

}  // namespace

int maxCpuMHz(std::string_view cpuinfo) {
  double highest = 0;
  forEachField(cpuinfo, "cpu MHz", [&](std::string_view value) {
    double mhz = 0;
    auto [end, error] = readNumber(value.data(), value.data() + value.size(), mhz);
    // Unreadable values are skipped, leaving the highest so far.
    if (error == std::errc() && mhz > highest) highest = mhz;
  });
  return static_cast<int>(std::lround(highest));
}

int processorEntries(std::string_view cpuinfo) {
  int count = 0;
  forEachField(cpuinfo, "processor", [&](std::string_view) { ++count; });
  return count;
}

int memTotalMB(std::string_view meminfo) {
  long long kb = 0;
  forEachField(meminfo, "MemTotal", [&](std::string_view value) {
    // Parsing stops at the space before the unit; without a number kb stays 0. "16384000 kB" gives
    // 16000.
    std::from_chars(value.data(), value.data() + value.size(), kb);
  });
  return static_cast<int>(kb / 1024);
}

}  // namespace engine
