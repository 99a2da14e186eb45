/*
 * Builds an ffmpeg command line for a generated picture and tone, runs it through runProgram and
 * turns a non-zero status into an exception carrying ffmpeg's own messages. One such film is kept
 * for the tests that share it.
 */
#include "tests/support/sample_video.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace frente_test {

std::filesystem::path makeSampleVideo(const std::filesystem::path& file, double seconds, int width,
                                      int height, bool sound) {
  std::string size = std::to_string(width) + "x" + std::to_string(height);
  std::vector<std::string> args = {
      "/usr/bin/ffmpeg", "-nostdin", "-loglevel",
      "error",           "-y",       "-f",
      "lavfi",           "-i",       "testsrc=size=" + size + ":rate=30"};
  if (sound) {
    for (const char* a : {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100"})
      args.push_back(a);
  }
  // The generated inputs have no end of their own; -t, placed after them, limits the output. At 30
  // frames a second, 2 seconds make 60 frames.
  for (const std::string& a :
       {std::string("-t"), std::to_string(seconds), std::string("-c:v"), std::string("libx264"),
        std::string("-preset"), std::string("ultrafast"), std::string("-pix_fmt"),
        std::string("yuv420p")})
    args.push_back(a);
  if (sound) {
    for (const char* a : {"-c:a", "aac"}) args.push_back(a);
  }
  args.push_back(file.string());
  ProgramResult r = runProgram(args);
  if (r.status != 0)
    throw std::runtime_error("ffmpeg could not make " + file.string() + ": " + r.err);
  return file;
}

const std::filesystem::path& sharedRecording() {
  // Both statics are set up on the first call and last until the program exits, when the folder
  // goes with the film in it.
  static TempFolder folder;
  static const std::filesystem::path film =
      makeSampleVideo(folder.path() / "recording_2026_01_02_03_04_05_006.mp4", 1);
  return film;
}

}  // namespace frente_test
