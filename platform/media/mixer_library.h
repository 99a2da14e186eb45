#pragma once

#include <SDL_mixer.h>

#include "platform/core/library_table.h"

namespace engine {

// The functions of SDL2_mixer that the desktop's sounds call.
#define FRENTE_MIXER_FUNCTIONS(F) \
  F(Mix_OpenAudio)                \
  F(Mix_AllocateChannels)         \
  F(Mix_HaltChannel)              \
  F(Mix_FreeChunk)                \
  F(Mix_CloseAudio)               \
  F(Mix_LoadWAV_RW)               \
  F(Mix_PlayChannelTimed)

// SDL2_mixer, opened with the window's sounds rather than at launch: with the music players it
// brings (FluidSynth, JACK, ModPlug, ...) it would be loaded by every headless run, which plays
// no sound.
struct MixerLibrary : LibraryTable<MixerLibrary> {
  static constexpr const char* kWhat = "SDL2_mixer";
  static constexpr const char* kFiles[] = {"libSDL2_mixer-2.0.so.0"};
  FRENTE_LIBRARY_FUNCTIONS(FRENTE_MIXER_FUNCTIONS)
};

}  // namespace engine
