/*
 * Builds tiny screens of one object each and checks what their shell components write into the
 * label or picture beside them. Each component is created inside a BuildScope and its first effect
 * is read after the scope closes, with no frame run in between. DeviceLanguage in PlayerPrefs
 * decides the language: 1 gives Spanish, while the other values tried, or none stored, give
 * English.
 */
#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/cambiar_color_barra.h"
#include "shell/localizar_imagen.h"
#include "shell/localizar_texto_general.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::PlayerPrefs;

// The label's text once a screen carrying it is created; a language of -1 leaves it unstored.
std::string shownText(int language, const std::string& spanish = "Hola") {
  // A new game per call keeps one case's stored language out of the next; the text is returned by
  // value because the label goes away with the game.
  frente_test::GameFixture game;
  if (language != -1) PlayerPrefs::SetInt("DeviceLanguage", language);
  engine::Text* label = nullptr;
  {
    engine::World::BuildScope scope(game.world());
    engine::GameObject& o = game.world().CreateObject("Label");
    label = &o.AddComponent<engine::Text>();
    auto& local = o.AddComponent<frente::LocalizarTextoGeneral>();
    // The texts may be filled in after AddComponent because the component first uses them when the
    // scope closes.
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

namespace {

// The picture an image carrying LocalizarImagen shows, at creation and after a language change
// with ActualizarEstado().
TEST(LocalizarImagen, FollowsTheStoredLanguageWhenAskedAgain) {
  frente_test::GameFixture game;
  engine::Image* image = nullptr;
  frente::LocalizarImagen* local = nullptr;
  auto english = engine::Resources::sprite("Menu/idioma_en");
  auto spanish = engine::Resources::sprite("Menu/idioma_es");
  {
    engine::World::BuildScope scope(game.world());
    engine::GameObject& o = game.world().CreateObject("Picture");
    image = &o.AddComponent<engine::Image>();
    local = &o.AddComponent<frente::LocalizarImagen>();
    local->imIng = english;
    local->imEsp = spanish;
  }
  EXPECT_EQ(image->sprite, english);  // nothing stored
  // The same component is asked again after each write, so it must switch both ways; 3 is no known
  // language and falls back to English.
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {3, false}, {1, true}};
  for (auto [language, isSpanish] : cases) {
    PlayerPrefs::SetInt("DeviceLanguage", language);
    local->ActualizarEstado();
    EXPECT_EQ(image->sprite, isSpanish ? spanish : english) << language;
  }
}

TEST(cambiarColorBarra, PaintsItsImageLightGreen) {
  frente_test::GameFixture game;
  engine::Image* image = nullptr;
  {
    engine::World::BuildScope scope(game.world());
    engine::GameObject& o = game.world().CreateObject("Bar");
    image = &o.AddComponent<engine::Image>();
    o.AddComponent<frente::cambiarColorBarra>();
  }
  EXPECT_EQ(image->color, (engine::Color{0.616f, 0.902f, 0.165f, 1.0f}));
}

}  // namespace
