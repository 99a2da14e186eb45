#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/media/sounds.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// The desktop's sounds, mixed by SDL2_mixer on the default audio device. Each WAV file is loaded
// at its first play. Without SDL2_mixer or an audio device, or for a file that cannot be read,
// one log line says so and the game goes on silent.
class MixerSounds final : public Sounds {
 public:
  explicit MixerSounds(std::filesystem::path folder);
  ~MixerSounds() override;
  MixerSounds(const MixerSounds&) = delete;
  MixerSounds& operator=(const MixerSounds&) = delete;

  bool play(std::string_view name) override;
  bool open() const { return open_; }

 private:
  Mix_Chunk* chunk(const std::string& name);

  std::filesystem::path folder_;
  const MixerLibrary* mixer_ = nullptr;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;
};

}  // namespace engine
