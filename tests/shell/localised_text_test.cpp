#include <gtest/gtest.h>

#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"
#include "shell/localizar_texto_general.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::PlayerPrefs;

// The label's text once a screen carrying it is created; a language of -1 leaves it unstored.
std::string shownText(int language, const std::string& spanish = "Hola") {
  frente_test::GameFixture game;
  if (language != -1) PlayerPrefs::SetInt("DeviceLanguage", language);
  engine::Text* label = nullptr;
  {
    engine::World::BuildScope scope(game.world());
    engine::GameObject& o = game.world().CreateObject("Label");
    label = &o.AddComponent<engine::Text>();
    auto& local = o.AddComponent<frente::LocalizarTextoGeneral>();
    local.EN_texto = "Hello";
    local.ES_texto = spanish;
  }
  return label->text;
}

TEST(LocalizarTextoGeneral, OnlyLanguageOneShowsTheSpanishText) {
  const std::pair<int, const char*> cases[] = {
      {-1, "Hello"}, {0, "Hello"}, {1, "Hola"}, {2, "Hello"}};
  for (auto [language, expected] : cases) EXPECT_EQ(shownText(language), expected) << language;
  EXPECT_EQ(shownText(1, ""), "");  // an empty Spanish text empties the label
}

}  // namespace
