#pragma once

#include <string_view>

namespace engine {

// Short sounds of the game, by name (assets/sounds/<name>.wav), as services().sounds. The window
// plays them through SDL2_mixer; headless runs stay silent.
class Sounds {
 public:
  virtual ~Sounds() = default;
  // Starts the sound over whatever else plays; false when it cannot be played.
  virtual bool play(std::string_view name) = 0;

  // No speakers: play() is false and nothing is heard or logged.
  static Sounds& none();
};

}  // namespace engine
