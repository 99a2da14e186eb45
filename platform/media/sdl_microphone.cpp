/*
 * Captures sound through SDL and hands it to the caller's callback as float frames. first() learns
 * the name and preferred format of a device, StartRunning() opens it by that name, and deliver()
 * then gets each buffer on SDL's audio thread until StopRunning() closes the device.
 */
#include "platform/media/sdl_microphone.h"

#include "platform/core/log.h"

namespace engine {

SdlMicrophone::SdlMicrophone(std::string name, int sampleRate, int channels)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels) {
  // SDL counts these calls, so each object holds the subsystem for itself and its destructor gives
  // that hold back.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
}

SdlMicrophone::~SdlMicrophone() {
  // Must come first: deliver() uses this object's members until the device is closed.
  StopRunning();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SdlMicrophone> SdlMicrophone::first() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::shared_ptr<SdlMicrophone> found;
  if (SDL_GetNumAudioDevices(1) > 0) {
    const char* name = SDL_GetAudioDeviceName(0, 1);
    SDL_AudioSpec preferred{};
    // These stand where SDL reports nothing usable: a device preferring 48000 Hz and six channels
    // is opened at 48000 Hz with one.
    int rate = 44100, channels = 1;
    if (SDL_GetAudioDeviceSpec(0, 1, &preferred) == 0) {
      if (preferred.freq > 0) rate = preferred.freq;
      if (preferred.channels > 0 && preferred.channels <= 2) channels = preferred.channels;
    }
    found = std::make_shared<SdlMicrophone>(name ? name : "Microphone", rate, channels);
  }
  // Releases only this function's hold; a microphone found above has taken its own by now.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return found;
}

bool SdlMicrophone::StartRunning(SampleBuffer callback) {
  // Ends an earlier capture before callback_ is replaced, as the audio thread may be calling it.
  StopRunning();
  callback_ = std::move(callback);
  SDL_AudioSpec want{};
  want.freq = sampleRate_;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels_);
  want.samples = 1024;
  want.callback = deliver;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The last 0 allows no deviation from `want`: SDL converts where the hardware differs, so
  // deliver() can count on float samples in channels_ channels.
  device_ = SDL_OpenAudioDevice(name_.c_str(), 1, &want, &have, 0);
  if (device_ == 0) {
    Log::error("Microphone " + name_ + " could not be opened: " + SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlMicrophone::StopRunning() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // returns once the callback has finished
  device_ = 0;
}

void SdlMicrophone::deliver(void* self, Uint8* stream, int length) {
  auto* mic = static_cast<SdlMicrophone*>(self);
  // `length` is in bytes: 8192 bytes of stereo are 1024 frames of 8 bytes.
  int frames = length / static_cast<int>(sizeof(float) * mic->channels_);
  mic->callback_(reinterpret_cast<const float*>(stream), frames);
}

}  // namespace engine
