/*
 * Plays sounds by name through a real mixer and checks that each name that fails is logged once,
 * however often it is asked for.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "platform/media/mixer_sounds.h"
#include "tests/support/log_capture.h"

namespace {

// The game's own sound files through SDL2_mixer on SDL's silent audio driver.
TEST(MixerSounds, PlaysTheGameSoundsAndSaysOnceWhatItCannotLoad) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(0), 0);
  frente_test::LogCapture log;
  {
    // The inner block destroys the mixer before SDL_Quit shuts down the audio it uses.
    engine::MixerSounds sounds(std::filesystem::path(FRENTE_ASSET_DIR) / "sounds");
    ASSERT_TRUE(sounds.open()) << (log.lines().empty() ? "" : log.lines()[0]);
    for (const char* name : {"chime", "buzz", "tick", "horn", "chime"})
      EXPECT_TRUE(sounds.play(name)) << name;
    EXPECT_FALSE(sounds.play("trumpet"));
    EXPECT_FALSE(sounds.play("trumpet"));
    EXPECT_FALSE(sounds.play("../sounds/chime"));
    // Three plays failed but only two lines are expected: the second "trumpet" adds none. The path
    // is refused for its form, although it leads back to a sound that exists.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].rfind("Sound trumpet could not be loaded: ", 0), 0u) << log.lines()[0];
    EXPECT_EQ(log.lines()[1], "Sound ../sounds/chime could not be loaded: not a name");
  }
  SDL_Quit();
}

}  // namespace
