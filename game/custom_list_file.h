#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace frente {

// The player's own word list, list1.txt in the data folder: UTF-8, one word per line, LF after
// every word. Reading also takes CR and CR LF line ends and a byte-order mark, so a list typed
// elsewhere loads the same; bytes that are not UTF-8 read as U+FFFD.
std::filesystem::path customListPath();

// Appends every line of the file to `words` (an empty line is an empty word; a final line
// break adds none). False, with the error's text in `error`, when the file can't be read or is
// not a plain file (a pipe or a device would never end). Only the first kMaxCustomListBytes
// are read, up to the last whole line: a list typed by hand is never near that.
inline constexpr size_t kMaxCustomListBytes = 4 << 20;
bool readCustomList(const std::filesystem::path& file, std::vector<std::string>& words,
                    std::string& error);

// Replaces invalid UTF-8 with U+FFFD.
std::string sanitizeUtf8(std::string_view bytes);

}  // namespace frente
