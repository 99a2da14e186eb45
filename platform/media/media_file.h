#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Why a file is not a video we can play, or nothing when it is: it must open, and libavformat
// must find a video stream in it that libavcodec can decode. The reason is for the log.
std::optional<std::string> unplayableReason(const std::filesystem::path& file);

}  // namespace engine
