#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frente {

// The player's own word list, list1.txt in the data folder: UTF-8, one word per line, LF after
// every word. Reading also takes CR and CR LF line ends and a byte-order mark, so a list typed
// elsewhere loads the same.
inline constexpr std::string_view kCustomListName = "list1.txt";
std::filesystem::path customListPath();

// Only the first kMaxCustomListBytes are read, up to the last whole line: a list typed by hand
// is never near that, and a pipe or a device is never read at all (it would never end).
inline constexpr size_t kMaxCustomListBytes = 4 << 20;

// The lines of the file as stored: the byte-order mark and the line ends taken off, every other
// byte kept (an empty line is an empty word; a final line break adds none). When the file is
// longer than was read, `unreadFrom` is the offset of the first byte not read (a line's start,
// or 0 for a first line longer than the cap); otherwise it is the file's size.
struct CustomListLines {
  std::vector<std::string> lines;
  bool whole = true;
  uintmax_t unreadFrom = 0;
};
// False, with the error's text in `error`, when the file can't be read or is not a plain file.
bool readCustomListLines(const std::filesystem::path& file, CustomListLines& out,
                         std::string& error);

// The words for a round: the lines read as above, bytes that are not UTF-8 as U+FFFD, appended
// to `words`.
bool readCustomList(const std::filesystem::path& file, std::vector<std::string>& words,
                    std::string& error);

// Replaces the file with `lines`, each followed by LF, then the bytes the old file held from
// `keepFrom` on (the part a reader left unread), if given. The new file is written beside the
// old one and put in its place in one step, so a save cut short leaves the old list whole; the
// file's permissions are kept. Refuses anything that is not a regular file (a pipe would never
// take the write) and a file it may not write. On success `keptFrom` is where the kept bytes now
// start. False, with the reason in `error`, when nothing was changed.
bool writeCustomList(const std::filesystem::path& file, const std::vector<std::string>& lines,
                     std::optional<uintmax_t> keepFrom, uintmax_t& keptFrom, std::string& error);

// Replaces invalid UTF-8 with U+FFFD.
std::string sanitizeUtf8(std::string_view bytes);

}  // namespace frente
