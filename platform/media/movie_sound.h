#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// A film's sound on the computer's speakers, through an SDL audio device of its own that
// converts from the film's rate and channels. Samples are queued as the film is decoded and
// play out in real time. A device that cannot be opened leaves the film silent.
class MovieSound {
 public:
  MovieSound(int sampleRate, int channels);
  ~MovieSound();
  MovieSound(const MovieSound&) = delete;
  MovieSound& operator=(const MovieSound&) = delete;

  bool open() const { return device_ != 0; }
  void queue(const std::vector<float>& interleaved);
  void pause(bool paused);
  void clear();

 private:
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
