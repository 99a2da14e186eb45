#include <gtest/gtest.h>

#include <string>

#include "game/create_list_script.h"
#include "platform/core/game_object.h"
#include "platform/core/utf8.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "tests/support/game_fixture.h"

namespace {

// However text reaches the screen, it is drawn in bounded memory and within the limits of its
// element: typed, set by a scenario step, or handed to a label.
TEST(LongText, TheInputLimitHoldsForEveryWayTextArrives) {
  frente_test::GameFixture game;
  game.load("CrearLista");
  engine::InputField& input = *game.world().FindObjectOfType<frente::createListScript>()->input;
  const std::string million(3'000'000, 'x');
  input.setText(million);
  EXPECT_EQ(input.text(), std::string(input.characterLimit, 'x'));
  input.setText("");
  input.insert(million);
  EXPECT_EQ(input.text().size(), input.characterLimit);
  input.setText(std::string(100, '\xC3') + "\xB1");  // a cut falls between whole characters
  EXPECT_TRUE(engine::utf8::count(input.text()) <= input.characterLimit);
  EXPECT_TRUE(game.frame());
}

TEST(LongText, LabelsDrawTextsOfAnyLength) {
  std::string words;
  while (words.size() < 3'000'000) words += "palabra ";
  const struct {
    const char* name;
    std::string text;
    bool wrap, bestFit;
    float size;
  } cases[] = {
      {"one unbroken line", std::string(3'000'000, 'W'), false, false, 200},
      {"many wrapped words", words, true, false, 40},
      {"shrunk to fit", std::string(200'000, 'a'), true, true, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frente_test::GameFixture game;
    game.load("CrearLista");
    auto* editor = game.world().FindObjectOfType<frente::createListScript>();
    engine::GameObject& holder = game.world().CreateObject("long");
    holder.rect().sizeDelta = {500, 900};
    auto& label = holder.AddComponent<engine::Text>();
    label.font = editor->myNewFont;
    label.text = c.text;
    label.wrap = c.wrap;
    label.bestFit = c.bestFit;
    label.fontSize = c.size;
    EXPECT_TRUE(game.frame());
    EXPECT_TRUE(game.frame());
  }
}

}  // namespace
