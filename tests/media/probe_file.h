#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace frente_test {

// What a video file holds, read back with libavformat.
struct ProbedFile {
  bool opened = false;
  std::string videoCodec, pixelFormat, audioCodec;
  int width = 0, height = 0;
  int sampleRate = 0, channels = 0;
  double seconds = 0;              // of the video stream
  std::vector<double> frameTimes;  // every video packet, in presentation order
  std::vector<double> keyFrameTimes;
  double audioSeconds = 0;
  // Mean brightness of the middle row of each decoded frame, when decoding was asked for.
  std::vector<double> rowBrightness;
};

ProbedFile probeFile(const std::filesystem::path& file, bool decode = false);

}  // namespace frente_test
