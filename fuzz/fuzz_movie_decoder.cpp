// The movie player's decoder on hostile files (the input as a film the player is asked to
// show): opening either fails with a reason or gives a picture size, and decoding it through
// to its end, seeking back and decoding again never crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/media/movie_decoder.h"
#include "scratch_folder.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::ScratchFolder folder("movie");
  auto file = folder.write("recording_2026_01_01_00_00_00_000.mp4", data, size);
  std::string error;
  auto decoder = engine::MovieDecoder::open(file, error);
  if (!decoder) {
    check(!error.empty());
    return 0;
  }
  check(decoder->width() > 0 && decoder->height() > 0);
  for (int pass = 0; pass < 2; ++pass) {
    for (int step = 0; step < 60 && !decoder->ended(); ++step) {
      decoder->decodeUntil(step * 0.1);
      const auto& picture = decoder->picture();
      check(picture.empty() || picture.size() == static_cast<size_t>(decoder->width()) *
                                                     static_cast<size_t>(decoder->height()));
      std::vector<float> sound = decoder->takeSound();
      if (decoder->hasSound()) check(sound.size() % static_cast<size_t>(decoder->channels()) == 0);
    }
    decoder->seek(0);
  }
  return 0;
}
