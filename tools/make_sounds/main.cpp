// frente-make-sounds OUTDIR: synthesises the game's sounds into OUTDIR (normally assets/sounds).
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

#include "synth.h"
#include "wav_file.h"

// Exits with 2 on wrong usage, 1 if a sound could not be written and 0 otherwise. A failed file
// does not stop the others.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: frente-make-sounds OUTDIR\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  // The error is not examined here: without the folder, the writes below fail and are reported one
  // by one.
  std::filesystem::create_directories(folder, ec);
  const std::pair<const char*, std::vector<float>> sounds[] = {{"chime", make_sounds::chime()},
                                                               {"buzz", make_sounds::buzz()},
                                                               {"tick", make_sounds::tick()},
                                                               {"horn", make_sounds::horn()}};
  int failed = 0;
  for (const auto& [name, samples] : sounds) {
    const auto file = folder / (std::string(name) + ".wav");
    if (!make_sounds::writeWav(file, samples)) {
      std::cerr << "make-sounds: cannot write " << file.string() << "\n";
      ++failed;
    }
  }
  // The 4 is the length of the table above and has to change along with it.
  std::cout << "make-sounds: " << (4 - failed) << " sounds written to " << folder.string() << "\n";
  return failed > 0 ? 1 : 0;
}
