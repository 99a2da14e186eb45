#pragma once

#include <filesystem>

namespace frente_test {

// A real MP4 (H.264 and AAC, as the round films are) made by the ffmpeg tool from its test
// picture and a tone: `seconds` long, width x height, with or without sound. Throws when the tool
// fails.
std::filesystem::path makeSampleVideo(const std::filesystem::path& file, double seconds = 2,
                                      int width = 160, int height = 120, bool sound = true);

// A one-second film named like a round video, made once for the whole test program.
const std::filesystem::path& sharedRecording();

}  // namespace frente_test
