#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Files the game writes whole or not at all (the player's list, a round's film) are written
// under a temporary name beside them, "." + name + "." + six random characters, and renamed
// over their own name when finished. A run killed half-way leaves only the temporary, which
// removeStaleTemporaries takes away at the next launch.

// Creates the temporary of `target` (mode 0600) and opens it for writing: its descriptor, or -1
// with errno set. `temporary` receives its path.
int createTemporaryFor(const std::filesystem::path& target, std::string& temporary);

// Removes, in `folder` only, the regular files that are temporaries of a file whose name passes
// `ours`, and logs each. Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view name)>& ours);

}  // namespace engine
