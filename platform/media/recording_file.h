#pragma once

#include <filesystem>
#include <string>

namespace engine {

// "recording_yyyy_MM_dd_HH_mm_ss_fff.EXTENSION" in `folder`, in local time; a later millisecond
// if that name is taken, so two films never share a file.
std::filesystem::path recordingFile(const std::filesystem::path& folder,
                                    const std::string& extension);

}  // namespace engine
