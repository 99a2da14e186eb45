/*
 * Plays rounds through the game fixture and checks NameGenerator from the word lists to the
 * results. A round first shows a pre-countdown until firstLoaded is set, then counts its time down
 * until loaded is set, when the results are filled in. Most tests step frames until one of these
 * flags changes instead of waiting a fixed time. Answers and draws are called directly, so no tilt
 * or swipe is involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/name_generator.h"
#include "game/score_list_object.h"
#include "platform/core/time.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::PlayerPrefs;
using frente::NameGenerator;

class RoundTest : public ::testing::Test {
 protected:
  // The preferences are written before the load because the round takes its categories and time
  // from them. The extra frame starts the component, which is only built when the scene loads.
  NameGenerator& start(const std::string& categories = "1", int seconds = 30) {
    PlayerPrefs::SetString("categorias", categories);
    PlayerPrefs::SetInt("Tiempo", seconds);
    game.load("EscenaJuego");
    game.frame();
    return *game.world().FindObjectOfType<NameGenerator>();
  }
  void customList(const std::string& bytes) {
    std::ofstream(game.data() / "list1.txt", std::ios::binary) << bytes;
  }
  static std::string sign(engine::GameObject* s) {
    return s->GetComponentInChildren<engine::Text>()->text;
  }
  // Runs frames until the pre-countdown is over.
  void skipCountdown(NameGenerator& round) {
    while (!round.firstLoaded) game.frame();
  }

  frente_test::GameFixture game;
};

TEST_F(RoundTest, DefaultsAreEnglishPlacesAndThirtySeconds) {
  game.load("EscenaJuego");
  game.frame();
  auto& round = *game.world().FindObjectOfType<NameGenerator>();
  ASSERT_EQ(round.listaGeneral.size(), 50u);
  EXPECT_EQ(round.listaGeneral.front(), "Venice");
  EXPECT_FALSE(sign(round.cartel).empty());
  // Both signs have to carry the same word.
  EXPECT_EQ(sign(round.cartel), sign(round.cartelCopia));
  skipCountdown(round);
  EXPECT_EQ(round.timeLeft, 30.0f);
}

// The stored language picks the lists: sizes and words from the catalogue, not from the code.
TEST_F(RoundTest, TheStoredLanguageChoosesTheWordLists) {
  // Lists are joined in the order of the ids, so size is the sum of the lists and first comes from
  // the first id. "1,3" opens with a word of 1 and "3,1" with a word of 3.
  struct Case {
    int language;
    const char* categories;
    size_t size;
    const char* first;
    const char* later;  // a word of the last list
  } cases[] = {
      {1, "1,3", 50 + 54, "Venecia", "Escariador"},
      {1, "2", 195, "Afganistán", "Mónaco"},
      {0, "3,1", 43 + 50, "Toolbox", "Lhasa"},
      {1, "7", 50, "Google", "Mastercard"},  // the brands are one list for both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.categories);
    PlayerPrefs::SetInt("DeviceLanguage", c.language);
    NameGenerator& round = start(c.categories);
    const std::vector<std::string>& words = round.listaGeneral;
    ASSERT_EQ(words.size(), c.size);
    EXPECT_EQ(words.front(), c.first);
    EXPECT_NE(std::find(words.begin(), words.end(), c.later), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), sign(round.cartel)), words.end());
    // lastPos has to point at the word on the sign after each draw, because the tests find the
    // current word through it.
    for (int i = 0; i < 30; ++i) {
      round.getRandomName();
      EXPECT_EQ(sign(round.cartel), words[static_cast<size_t>(round.lastPos)]);
    }
  }
}

TEST_F(RoundTest, PreCountdownShowsFourToZeroAndTheRoundGetsItsWholeTime) {
  NameGenerator& round = start("1", 60);
  // Starts with the number from the first frame and then adds a number only when it changes, so
  // each one is listed once.
  std::vector<std::string> shown{round.preTimer->text};
  while (!round.firstLoaded) {
    game.frame();
    if (shown.back() != round.preTimer->text) shown.push_back(round.preTimer->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  EXPECT_FALSE(round.panelLoading->activeSelf());
  EXPECT_EQ(round.timeLeft, 60.0f);  // the negative remainder is dropped

  int frames = 0;
  std::string first;
  while (!round.loaded) {
    game.frame();
    if (frames++ == 0) first = round.reloj->text;
  }
  // The first frame already takes a little off the 60 s, and the clock shows whole seconds rounded
  // down.
  EXPECT_EQ(first, "59");
  EXPECT_EQ(round.reloj->text, "0");
  // 60 s at 60 frames a second are 3600 frames, with two to spare for rounding in the sum of frame
  // times.
  EXPECT_NEAR(frames, 60 * 60, 2);
  // The score panel is still hidden on the frame that sets loaded.
  EXPECT_FALSE(round.panelScore->activeSelf());
}

TEST_F(RoundTest, TheFirstDrawnFrameShowsTheCountdownRunning) {
  game.world().LoadScene("EscenaJuego");
  EXPECT_FALSE(game.frame());  // built at the end of this frame, started by the next
  NameGenerator& round = *game.world().FindObjectOfType<NameGenerator>();
  EXPECT_EQ(round.preTimer->text, "5");  // the layout's placeholder, never on screen
  EXPECT_TRUE(game.frame());
  EXPECT_EQ(round.preTimer->text, "4");
}

TEST_F(RoundTest, DrawsNeverRepeatAPositionButMayRepeatAWord) {
  // With two different words, leaving out the last position makes them alternate, so the sign must
  // change on every draw.
  customList("A\nB\n");
  NameGenerator& two = start("0");
  for (int i = 0; i < 20; ++i) {
    std::string before = sign(two.cartel);
    two.getRandomName();
    EXPECT_NE(sign(two.cartel), before);
  }

  customList("Solo\n");
  NameGenerator& one = start("0");
  one.getRandomName();  // must end although no other position exists
  EXPECT_EQ(sign(one.cartel), "Solo");

  // Positions 0 and 1 hold the same word, so a draw from one to the other changes the position but
  // not the sign. Over 200 draws at least one such step is all but certain.
  customList("Same\nSame\nOther\n");
  NameGenerator& dup = start("0");
  int repeats = 0;
  for (int i = 0; i < 200; ++i) {
    std::string before = sign(dup.cartel);
    dup.getRandomName();
    repeats += sign(dup.cartel) == before;
  }
  EXPECT_GT(repeats, 0);
}

TEST_F(RoundTest, ResultsListTheAnswersInOrderWithMarks) {
  NameGenerator& round = start("1", 30);
  skipCountdown(round);
  std::vector<std::string> words;
  for (bool guessed : {true, false, true}) {
    // The word is read before getRandomName moves lastPos, and the answer is recorded before it
    // too, since it counts for the word now showing.
    words.push_back(round.listaGeneral[round.lastPos]);
    guessed ? round.currentAsCorrect() : round.currentAsIncorrect();
    round.getRandomName();
  }
  // Cleared so that the log holds only what the end of the round writes, one line for each answer.
  game.log().clear();
  while (!round.loaded) game.frame();

  EXPECT_EQ(round.correctas->text, "2");
  EXPECT_EQ(round.incorrectas->text, "1");
  ASSERT_EQ(round.listItems.size(), 3u);
  // Rows stand 40 apart from -20 down, and three of them give the content its height of 3 × 40 =
  // 120.
  const float heights[] = {-20, -60, -100};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(round.listItems[i]->gameObject().rect().localPosition().y, heights[i]);
    EXPECT_EQ(round.listItems[i]->text->text, words[i]);
  }
  EXPECT_EQ(round.content->rect().sizeDelta.y, 120);
  EXPECT_EQ(game.log().lines(), (std::vector<std::string>{words[0] + ",True", words[1] + ",False",
                                                          words[2] + ",True"}));
}

TEST_F(RoundTest, NoAnswersLeaveTheListAsLaidOut) {
  NameGenerator& round = start("1", 30);
  // Taken before the end, to show that results without rows leave the content's size alone.
  engine::Vector2 before = round.content->rect().sizeDelta;
  while (!round.loaded) game.frame();
  EXPECT_EQ(round.correctas->text, "0");
  EXPECT_EQ(round.incorrectas->text, "0");
  EXPECT_TRUE(round.listItems.empty());
  EXPECT_EQ(round.content->rect().sizeDelta, before);
}

TEST_F(RoundTest, AnswersBeforeTheRoundCountNothing) {
  NameGenerator& round = start("1");
  // start() has run a single frame, so the pre-countdown is still going and both calls must be
  // ignored.
  round.currentAsCorrect();
  round.currentAsIncorrect();
  EXPECT_EQ(round.respuestasCorrectas + round.respuestasIncorrectas, 0);
  EXPECT_TRUE(round.palabrasJugadas.empty());
}

TEST_F(RoundTest, AnEmptyListShowsNothingAndRecordsNothing) {
  // Category 0 without its file logs one error and leaves no words, yet the pre-countdown still
  // finishes. An answer then has no word to belong to, so even the counter stays at 0.
  NameGenerator& round = start("0");  // no custom list file
  EXPECT_EQ(game.log().count("Error no hay archivo o no se pudo leer list1.txt"), 1u);
  EXPECT_TRUE(round.listaGeneral.empty());
  skipCountdown(round);
  round.currentAsCorrect();
  EXPECT_EQ(round.respuestasCorrectas, 0);
}

TEST_F(RoundTest, NavigationLoadsTheNextScreen) {
  const std::pair<void (NameGenerator::*)(), const char*> cases[] = {
      {&NameGenerator::playAgain, "EscenaJuego"},
      {&NameGenerator::newGame, "Categorias"},
      {&NameGenerator::back, "Categorias"},
  };
  for (auto [action, screen] : cases) {
    // A new round is loaded for each action, because the one before has already left for another
    // screen.
    NameGenerator& round = start("1");
    (round.*action)();
    EXPECT_EQ(game.nextScreen(), screen);
  }
}

}  // namespace
