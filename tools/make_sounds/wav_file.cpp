/*
 * Writes a fixed 44-byte header followed by the samples as 16-bit integers. The sizes in the
 * header are worked out from the sample count before anything is written, so the stream never has
 * to seek back.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace make_sounds {
namespace {

// Low byte first, as WAV requires, whatever the machine's own order: 44100 in four bytes becomes
// 44 AC 00 00 in hexadecimal.
void put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // This size leaves out the first 8 bytes of the file, so 36 of the 44 header bytes count.
  put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);  // format chunk size
  put(out, 1, 2);   // PCM
  put(out, 1, 2);   // mono
  put(out, kSampleRate, 4);
  put(out, kSampleRate * 2, 4);  // bytes a second
  put(out, 2, 2);                // bytes a frame
  put(out, 16, 2);               // bits a sample
  out.write("data", 4);
  put(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping comes before scaling so that the result stays within 16 bits. The unsigned cast
    // below keeps the bit pattern, so -1 is written as FF FF.
    auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put(out, static_cast<uint16_t>(value), 2);
  }
  return static_cast<bool>(out);
}

}  // namespace make_sounds
