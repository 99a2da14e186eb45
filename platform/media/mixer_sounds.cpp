/*
 * Plays WAV files by name from one folder through SDL2_mixer. The constructor opens the library,
 * the audio subsystem and the mixer in that order, and open_ turns true only when all succeed.
 * play() then gets its sound from chunk(), which loads on first use and remembers both successes
 * and failures.
 */
#include "platform/media/mixer_sounds.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/media/mixer_library.h"

namespace engine {

MixerSounds::MixerSounds(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::string why;
  mixer_ = MixerLibrary::open(why);
  if (!mixer_) {
    Log::warning("No sound: " + why);
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("No sound: the audio device could not be opened: ") + SDL_GetError());
    return;
  }
  if (mixer_->Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::warning(std::string("No sound: the audio device could not be opened: ") + SDL_GetError());
    // The destructor cleans up only when open_ is set, so the subsystem is released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_->Mix_AllocateChannels(8);
  open_ = true;
}

MixerSounds::~MixerSounds() {
  if (!open_) return;
  // Playback stops before the chunks it reads are freed, and the chunks go before the mixer
  // closes.
  mixer_->Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) mixer_->Mix_FreeChunk(chunk);
  mixer_->Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSounds::chunk(const std::string& name) {
  if (auto found = chunks_.find(name); found != chunks_.end()) return found->second;
  // A failed name is logged once and not tried again, even if its file appears later.
  if (missing_.count(name)) return nullptr;
  // Names are the game's own words; anything else never becomes a path.
  bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::islower(c) || c == '_';
  });
  // The last argument, 1, has the mixer close the SDL_RWops, also when loading fails.
  Mix_Chunk* loaded =
      plain ? mixer_->Mix_LoadWAV_RW(
                  SDL_RWFromFile((folder_ / (name + ".wav")).string().c_str(), "rb"), 1)
            : nullptr;
  if (!loaded) {
    Log::warning("Sound " + name +
                 " could not be loaded: " + (plain ? SDL_GetError() : "not a name"));
    missing_.insert(name);
    return nullptr;
  }
  chunks_[name] = loaded;
  return loaded;
}

bool MixerSounds::play(std::string_view name) {
  if (!open_) return false;
  Mix_Chunk* sound = chunk(std::string(name));
  // Channel -1 takes any free one; with all 8 busy the call gives -1 and play() returns false.
  return sound && mixer_->Mix_PlayChannelTimed(-1, sound, 0, -1) != -1;
}

}  // namespace engine
