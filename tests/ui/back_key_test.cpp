#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/world.h"
#include "platform/store/player_prefs.h"
#include "tests/support/game_fixture.h"

namespace {

using frente_test::GameFixture;

// The back key does what the back or close button of what is on top does, and nothing on the
// menu with nothing open.
TEST(BackKey, DoesWhatTheTopmostBackOrCloseButtonDoes) {
  struct Case {
    const char* name;
    const char* screen;
    std::function<void(GameFixture&)> before;
    const char* screenAfter;
    const char* closed;  // an element the key put away, or null
  } cases[] = {
      {"category screen", "Categorias", nullptr, "0_Splash", nullptr},
      {"video offer over the categories", "Categorias",
       [](GameFixture& g) {
         for (const char* c : {"marcarCategoria2", "marcarCategoria3", "marcarCategoria4"})
           ASSERT_TRUE(g.tap(c)) << c;
         ASSERT_TRUE(g.world().findActive("panelVideo"));
       },
       "Categorias", "panelVideo"},
      {"editor", "CrearLista", nullptr, "Categorias", nullptr},
      {"settings panel", "0_Splash",
       [](GameFixture& g) {
         ASSERT_TRUE(g.tap("settingsPressed"));
         ASSERT_TRUE(g.world().findActive("panelSettings"));
       },
       "0_Splash", "panelSettings"},
      {"menu with nothing open", "0_Splash", nullptr, "0_Splash", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture game;
    engine::PlayerPrefs::SetString("categorias", "1");
    game.load(c.screen);
    game.frame();
    if (c.before) c.before(game);
    game.back();
    EXPECT_EQ(game.nextScreen(), c.screenAfter);
    if (c.closed) {
      EXPECT_FALSE(game.world().findActive(c.closed));
    }
  }
}

}  // namespace
