/*
 * Creates temporaries beside their targets and later recognises leftovers by the shape of their
 * names, leaving the caller's predicate to decide which targets are its own.
 */
#include "platform/core/temporary_file.h"

#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace engine {
namespace {

constexpr size_t kRandomChars = 6;  // what mkstemp puts for "XXXXXX"

// The name of the file `name` is the temporary of, or empty when it is none.
std::string_view targetOf(std::string_view name) {
  // The shortest match is nine characters: a dot, a one-character name, a dot and six more.
  // ".list.txt.a1B2c3" has 16, so the substring of 16 - 6 - 2 = 8 characters gives "list.txt".
  if (name.size() < 2 + 1 + kRandomChars || name.front() != '.') return {};
  std::string_view tail = name.substr(name.size() - kRandomChars);
  if (name[name.size() - kRandomChars - 1] != '.' ||
      !std::all_of(tail.begin(), tail.end(), [](unsigned char c) { return std::isalnum(c); }))
    return {};
  return name.substr(1, name.size() - kRandomChars - 2);
}

}  // namespace

int createTemporaryFor(const std::filesystem::path& target, std::string& temporary) {
  temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkostemp overwrites the X's in place, so on success temporary holds the real path.
  return ::mkostemp(temporary.data(), O_CLOEXEC);
}

int removeStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view name)>& ours) {
  int removed = 0;
  std::error_code error;
  // A folder that cannot be opened gives an empty loop and a result of 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    std::string_view target = targetOf(name);
    if (target.empty() || !ours(target) || !entry.is_regular_file(error)) continue;
    if (std::filesystem::remove(entry.path(), error)) {
      Log::warning("Removed a file left half-written by an earlier run: " + entry.path().string());
      ++removed;
    }
  }
  return removed;
}

}  // namespace engine
