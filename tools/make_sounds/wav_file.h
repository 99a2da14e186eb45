#pragma once

#include <filesystem>
#include <vector>

namespace make_sounds {

inline constexpr int kSampleRate = 44100;

// Writes the samples (-1 to 1, clipped) as a 16-bit mono PCM WAV file; false when it cannot.
bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples);

}  // namespace make_sounds
