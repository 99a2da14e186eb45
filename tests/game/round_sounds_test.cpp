/*
 * Records the names of the sounds that a 30-second round asks for and compares the whole sequence.
 * The recorder is bound to the game's services before the scene loads, so it hears the
 * pre-countdown, the two answers and the end. With sound off the list must stay empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/services.h"
#include "platform/device/motion_sensor.h"
#include "platform/media/sounds.h"
#include "platform/store/player_prefs.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::MotionSensor;

// The sounds a round asks for, in order.
class HeardSounds : public engine::Sounds {
 public:
  bool play(std::string_view name) override {
    heard.emplace_back(name);
    return true;
  }
  std::vector<std::string> heard;
};

// A 30-second round with one word guessed and one passed.
std::vector<std::string> soundsOfARound(bool soundOn) {
  frente_test::GameFixture game;
  HeardSounds sounds;
  game.services().sounds.bind(&sounds);
  // Written only to switch sound off; a missing key counts as on.
  if (!soundOn) engine::PlayerPrefs::SetInt("SoundOn", 0);
  game.load("EscenaJuego");
  // Six seconds outlast the pre-countdown, during which a tilt would record no answer.
  game.runFor(6);
  for (float z : {1.0f, -1.0f}) {
    MotionSensor::setGravity({0, 0, z});
    game.frame();
    MotionSensor::setGravity({0, 0, 0});
    game.runFor(1.5);
  }
  // 6 s and two times 1.5 s have gone by, so 30 s more reach the end of the round.
  game.runFor(30);
  return sounds.heard;
}

TEST(RoundSounds, TicksInTheLastSecondsAnswersAndTheHorn) {
  const std::vector<std::string> expected{
      "tick",  "tick", "tick", "tick",                   // pre-countdown 3, 2, 1, 0
      "chime", "buzz",                                   // guessed, passed
      "tick",  "tick", "tick", "tick", "tick", "horn"};  // round 4 to 0, time's up
  EXPECT_EQ(soundsOfARound(true), expected);
  EXPECT_TRUE(soundsOfARound(false).empty());
}

}  // namespace
