#include "platform/media/mixer_sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace engine {

MixerSounds::MixerSounds(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::write(std::string("No sound: the audio device could not be opened: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::write(std::string("No sound: the audio device could not be opened: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(8);
  open_ = true;
}

MixerSounds::~MixerSounds() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSounds::chunk(const std::string& name) {
  if (auto found = chunks_.find(name); found != chunks_.end()) return found->second;
  if (missing_.count(name)) return nullptr;
  // Names are the game's own words; anything else never becomes a path.
  bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::islower(c) || c == '_';
  });
  Mix_Chunk* loaded = plain ? Mix_LoadWAV((folder_ / (name + ".wav")).string().c_str()) : nullptr;
  if (!loaded) {
    Log::write("Sound " + name +
               " could not be loaded: " + (plain ? Mix_GetError() : "not a name"));
    missing_.insert(name);
    return nullptr;
  }
  chunks_[name] = loaded;
  return loaded;
}

bool MixerSounds::play(std::string_view name) {
  if (!open_) return false;
  Mix_Chunk* sound = chunk(std::string(name));
  return sound && Mix_PlayChannel(-1, sound, 0) != -1;
}

}  // namespace engine
