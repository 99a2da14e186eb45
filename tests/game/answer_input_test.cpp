/*
 * Drives a round with simulated gravity and swipes and checks what is logged, which colour the
 * signs take and which answers are recorded. The fixture loads the round and runs frames until the
 * pre-countdown ends, because answers before that count nothing. An input is logged and coloured
 * at once but recorded about a second later, so the tests run the game past that delay before they
 * read the counts. The last test uses no round and checks SwipeController alone.
 */
#include <gtest/gtest.h>

#include "game/gestos_juego.h"
#include "game/name_generator.h"
#include "game/swipe_controller.h"
#include "platform/core/time.h"
#include "platform/device/motion_sensor.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::MotionSensor;
using frente::GestosJuego;
using frente::NameGenerator;

class AnswerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 120-second round outlasts the tests on this fixture, so time does not run out during their
    // checks.
    engine::PlayerPrefs::SetInt("Tiempo", 120);
    game.load("EscenaJuego");
    game.frame();
    round = game.world().FindObjectOfType<NameGenerator>();
    input = game.world().FindObjectOfType<GestosJuego>();
    while (!round->firstLoaded) game.frame();
  }
  // Adds guessed and passed words, so 0 means that no answer has been recorded yet.
  int answers() const { return round->respuestasCorrectas + round->respuestasIncorrectas; }
  engine::Color signColour() const {
    return round->cartel->GetComponentInChildren<engine::Text>()->color;
  }
  // A pressable element on top of the round, to start touches on.
  void addElement(const std::string& name) {
    auto& o = game.world().CreateObject(name);
    o.rect().anchor({0.5f, 0.5f}, {0, 0}, {300, 300});
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>();
    game.frame();
  }

  frente_test::GameFixture game;
  NameGenerator* round = nullptr;
  GestosJuego* input = nullptr;
};

// The limit itself does not answer; z has to go beyond 0.6 in either direction. So -0.61 logs "Up"
// and counts as passed, 0.61 logs "Down" and counts as guessed, and exactly 0.6 does nothing.
TEST_F(AnswerInputTest, TiltLimitsAreStrict) {
  struct Case {
    float z;
    const char* logged;
    int guessed, passed;
  } cases[] = {
      {-0.61f, "Up", 0, 1}, {-0.6f, nullptr, 0, 0}, {0.6f, nullptr, 0, 0}, {0.61f, "Down", 1, 0}};
  for (const auto& c : cases) {
    // The rows share one round, so each compares with the counts it started from.
    int guessedBefore = round->respuestasCorrectas, passedBefore = round->respuestasIncorrectas;
    game.log().clear();
    MotionSensor::setGravity({0, 0, c.z});
    game.frame();
    // Levelling the phone after one frame keeps the same tilt from answering again, and 1.1 s is
    // enough for the pending answer to be recorded.
    MotionSensor::setGravity({0, 0, 0});
    game.runFor(1.1);
    EXPECT_EQ(round->respuestasCorrectas - guessedBefore, c.guessed) << c.z;
    EXPECT_EQ(round->respuestasIncorrectas - passedBefore, c.passed) << c.z;
    EXPECT_EQ(game.log().count("Up") + game.log().count("Down"), c.logged ? 1u : 0u) << c.z;
    if (c.logged) {
      EXPECT_EQ(game.log().count(c.logged), 1u) << c.z;
    }
  }
}

TEST_F(AnswerInputTest, ATiltColoursTheSignsAndRecordsOneSecondLater) {
  // Read before the tilt, because the round has moved on to another word by the time the answer is
  // recorded.
  std::string word = round->listaGeneral[round->lastPos];
  MotionSensor::setGravity({0, 0, 1});
  game.frame();
  MotionSensor::setGravity({0, 0, 0});
  EXPECT_EQ(signColour(), input->colorAcierto);
  // girar stays false while the answer is pending and is true again once it has been recorded.
  EXPECT_FALSE(input->girar);
  game.runFor(0.9);
  EXPECT_EQ(answers(), 0);
  game.runFor(0.2);
  ASSERT_EQ(round->palabrasJugadas.size(), 1u);
  EXPECT_EQ(round->palabrasJugadas[0], word);
  EXPECT_TRUE(round->aciertosJugadas[0]);
  EXPECT_EQ(signColour(), input->colorBase);
  EXPECT_TRUE(input->girar);
  EXPECT_NE(round->listaGeneral[round->lastPos], word);
}

TEST_F(AnswerInputTest, HoldingThePhoneDownAnswersAboutOnceASecond) {
  double start = engine::Time::time();
  MotionSensor::setGravity({0, 0, 1});
  game.runFor(3.5);
  MotionSensor::setGravity({0, 0, 0});
  // A held tilt answers at about 0, 1, 2 and 3 s. After 3.5 s four are logged, but only the first
  // three have passed their one-second delay.
  EXPECT_EQ(game.log().count("Down"), 4u);
  EXPECT_EQ(round->respuestasCorrectas, 3);
  game.runFor(0.6);  // the fourth is recorded about 4 s after the phone went down
  EXPECT_EQ(round->respuestasCorrectas, 4);
  EXPECT_LT(engine::Time::time() - start, 4.2);
}

TEST_F(AnswerInputTest, SwipesAnswerByHorizontalVelocity) {
  struct Case {
    float dx, dy;
    const char* logged;
    bool guessed;
  } cases[] = {{200, 150, "Right", true}, {0, -300, "Left", false}, {-250, 0, "Left", false}};
  // The horizontal part alone decides. A swipe of 200,150 is "Right" despite its vertical part,
  // and 0,-300 has no horizontal part and falls on the "Left" side, which counts as passed.
  for (const auto& c : cases) {
    game.log().clear();
    game.swipe(c.dx, c.dy);
    EXPECT_EQ(game.log().count(c.logged), 1u) << c.dx << "," << c.dy;
    EXPECT_EQ(signColour(), c.guessed ? input->colorAcierto : input->colorFallo);
    game.runFor(1.1);
    EXPECT_EQ(round->aciertosJugadas.back(), c.guessed);
  }
}

TEST_F(AnswerInputTest, ASwipeDuringALockoutRecordsASecondAnswer) {
  MotionSensor::setGravity({0, 0, 1});
  game.frame();
  MotionSensor::setGravity({0, 0, 0});
  game.runFor(0.5);
  game.swipe(-250, 0);
  game.runFor(0.6);
  EXPECT_EQ(answers(), 1);
  game.runFor(0.6);
  EXPECT_EQ(answers(), 2);
  EXPECT_EQ(round->aciertosJugadas, (std::vector<bool>{true, false}));
}

TEST_F(AnswerInputTest, ElementNamesDecideWhetherTouchesReachTheGestures) {
  // Only the element with PassThrough in its name lets a swipe that starts on it reach the
  // gestures; the other two keep it to themselves.
  const std::pair<const char*, size_t> cases[] = {
      {"NoPassBox", 0}, {"PassThroughBox", 1}, {"PlainButton", 0}};
  for (auto [name, swipes] : cases) {
    addElement(name);
    game.log().clear();
    game.swipe(250, 0, name);
    EXPECT_EQ(game.log().count("Right"), swipes) << name;
    // The element goes away so that the next row's swipe starts on its own one, and the run lets a
    // pending answer finish first.
    game.world().Destroy(*game.world().findActive(name));
    game.runFor(1.1);
  }
}

TEST(SwipeControllerTest, LogsTheDirectionOfEverySwipeAndAnswersNothing) {
  frente_test::GameFixture game;
  game.world().CreateObject("Swipes").AddComponent<frente::SwipeController>();
  game.frame();
  const std::pair<float, const char*> cases[] = {{250, "Right"}, {-250, "Left"}};
  for (auto [dx, logged] : cases) {
    game.log().clear();
    game.swipe(dx, 0);
    // The whole log is compared, so a line beyond the direction would fail too.
    EXPECT_EQ(game.log().lines(), std::vector<std::string>{logged}) << dx;
    game.frame();
  }
}

}  // namespace
