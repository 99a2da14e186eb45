#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The bytes of a plain file given on the command line or kept by the game, read whole. None,
// with `error` saying why in a few words ("is a directory", "is not a regular file (a pipe or a
// device)", "is larger than 1 MiB", "cannot be read: Permission denied"), for anything else: a
// pipe or a device would never end, or never start.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, size_t maxBytes,
                                         std::string& error);

// "1 MiB", "512 KiB", "300 bytes": a size limit as a person would write it.
std::string sizeText(size_t bytes);

}  // namespace engine
