/*
 * Feeds float samples to an SDL audio device by queueing, without a callback. A device_ of 0 marks
 * a silent film and turns the other methods into no-ops.
 */
#include "platform/media/movie_sound.h"

#include <string>

#include "platform/core/log.h"

namespace engine {

MovieSound::MovieSound(int sampleRate, int channels) {
  if (sampleRate <= 0 || channels <= 0) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("Movie player: no sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 1024;
  // Null picks the default device, and allowing no changes makes SDL convert from the requested
  // format itself.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    Log::warning(std::string("Movie player: no sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens devices paused, so playback has to be started.
  SDL_PauseAudioDevice(device_, 0);
}

MovieSound::~MovieSound() {
  // The constructor already balanced its SDL_InitSubSystem if opening failed.
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MovieSound::queue(const std::vector<float>& samples) {
  if (device_ != 0 && !samples.empty())
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
}

void MovieSound::pause(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void MovieSound::clear() {
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

}  // namespace engine
