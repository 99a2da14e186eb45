#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/create_list_script.h"
#include "platform/core/game_object.h"
#include "platform/core/utf8.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "tests/support/game_fixture.h"

namespace {

// Every pixel of the last drawn frame, as ARGB8888.
std::vector<uint32_t> screen(frente_test::GameFixture& game) {
  const int w = game.canvas().pixelWidth(), h = game.canvas().pixelHeight();
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_RenderReadPixels(game.canvas().renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       w * 4);
  return pixels;
}

// However text reaches the screen (typed, set by a scenario step, or handed to a label), it is
// drawn in bounded time and memory: an input keeps to its limit, a label shows its text.
TEST(LongText, TheInputLimitHoldsForEveryWayTextArrives) {
  frente_test::GameFixture game;
  game.load("CrearLista");
  engine::InputField& input = *game.world().FindObjectOfType<frente::createListScript>()->input;
  constexpr size_t kLimit = 40;  // the editor's layout: still readable on a sign
  ASSERT_EQ(input.characterLimit, kLimit);
  const std::string million(3'000'000, 'x');
  input.setText(million);
  EXPECT_EQ(input.text(), std::string(kLimit, 'x'));
  input.setText("");
  input.insert(million);
  EXPECT_EQ(input.text().size(), kLimit);
  std::string enes;
  for (int i = 0; i < 100; ++i) enes += "\xC3\xB1";
  input.setText(enes);  // the cut falls between whole characters
  EXPECT_EQ(input.text(), enes.substr(0, 2 * kLimit));
  input.setText(std::string(100, '\xC3') + "\xB1");  // broken bytes too
  EXPECT_LE(engine::utf8::count(input.text()), kLimit);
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
    label.wrap = c.wrap;
    label.bestFit = c.bestFit;
    label.fontSize = c.size;
    ASSERT_TRUE(game.frame());
    const std::vector<uint32_t> without = screen(game);
    label.text = c.text;
    ASSERT_TRUE(game.frame());
    ASSERT_TRUE(game.frame());
    const std::vector<uint32_t> with = screen(game);

    // The text shows in its element (texts too long for it overflow it, as labels do).
    SDL_FRect box = game.canvas().toPixels(holder.rect().worldRect);
    const int width = game.canvas().pixelWidth();
    int inside = 0;
    for (size_t i = 0; i < with.size(); ++i) {
      const float x = static_cast<float>(i % static_cast<size_t>(width));
      const float y = static_cast<float>(i / static_cast<size_t>(width));
      inside += with[i] != without[i] && x >= box.x && x < box.x + box.w && y >= box.y &&
                y < box.y + box.h;
    }
    EXPECT_GT(inside, 1000);
  }
}

}  // namespace
