/*
 * Opens the categories screen on a stored selection, taps its buttons by name and compares three
 * views of that selection: the stored comma-separated text, the ids on the component and the
 * pictures with an "_on" sprite. The stored text links the screens, since this one restores it and
 * the round builds its word list from it. That is why open() writes the preferences before it
 * loads the scene. Further tests follow the buttons to the next screen and cover the panel that
 * offers a video when no more categories fit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/categorias_script.h"
#include "game/category_selection.h"
#include "game/name_generator.h"
#include "platform/core/resources.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::PlayerPrefs;
using frente::categoriasScript;

class CategoriesScreenTest : public ::testing::Test {
 protected:
  // Opens the screen on a stored selection; nullptr keeps the key absent.
  categoriasScript& open(const char* selection, int videos = 0) {
    // With nullptr nothing is written, so a selection stored by an earlier step survives; the test
    // that starts with nothing selected reopens the screen this way.
    if (selection) PlayerPrefs::SetString("categorias", selection);
    PlayerPrefs::SetInt("VideoVisto", videos);
    game.load("Categorias");
    return *game.world().FindObjectOfType<categoriasScript>();
  }
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  void tap(const std::string& name) { ASSERT_TRUE(game.tap(name)) << name; }
  // The default "absent" tells a missing key from a stored empty selection.
  static std::string stored() { return PlayerPrefs::GetString("categorias", "absent"); }
  // The ids whose picture shows its on sprite.
  static std::vector<int> shownOn(const categoriasScript& screen) {
    std::vector<int> on;
    // The position in categorias is the category id, so the ids come out ascending, whatever order
    // they were selected in.
    for (size_t i = 0; i < screen.categorias.size(); ++i)
      if (screen.categorias[i]->sprite->path().ends_with("_on")) on.push_back(static_cast<int>(i));
    return on;
  }
  frente_test::GameFixture game;
};

TEST_F(CategoriesScreenTest, OpensWithTheStoredSelectionInTheStoredLanguage) {
  struct Case {
    int language;
    const char* folder;
  };
  for (Case c : {Case{0, "Ing"}, Case{1, "Esp"}, Case{7, "Ing"}}) {
    PlayerPrefs::SetInt("DeviceLanguage", c.language);
    game.log().clear();
    categoriasScript& screen = open(nullptr);
    ASSERT_EQ(screen.categorias.size(), 30u);
    // Without a stored key, category 1 is on.
    EXPECT_EQ(shownOn(screen), std::vector<int>{1});
    std::string folder = std::string("Categorias/Categorias/") + c.folder + "/";
    EXPECT_EQ(screen.categorias[1]->sprite->path(), folder + "1_on");
    EXPECT_EQ(screen.categorias[29]->sprite->path(), folder + "29");
    EXPECT_EQ(screen.categoriasSeleccionas, std::vector<int32_t>{1});
    EXPECT_EQ(stored(), "absent");  // restoring writes nothing
    EXPECT_EQ(game.log().count("Marcar: 1"), 1u);
  }
}

TEST_F(CategoriesScreenTest, SwitchingKeepsScreenAndStoredSelectionTogether) {
  struct Case {
    const char* start;
    int videos;
    std::vector<int> taps;
    const char* stored;
    bool offer;  // the video panel is showing
  };
  // With no video watched a fourth category is refused and the panel opens; with one video four
  // are accepted, with two videos five. A new id goes to the end and the rest keep their order, so
  // "1,5,9" with 5 off and 12 on becomes "1,9,12".
  const Case cases[] = {
      {"1", 0, {5, 9}, "1,5,9", false},
      {"1", 0, {5, 9, 12}, "1,5,9", true},
      {"1", 1, {5, 9, 12}, "1,5,9,12", false},
      {"1", 2, {5, 9, 12, 0}, "1,5,9,12,0", false},
      {"1,5,9", 0, {1}, "5,9", false},
      {"5,9", 0, {9}, "5", false},
      {"1,5,9", 0, {5, 12}, "1,9,12", false},  // switching one off makes room
      {"5", 0, {5}, "", false},
      {"", 0, {3}, "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " videos " + std::to_string(c.videos));
    categoriasScript& screen = open(c.start, c.videos);
    for (int id : c.taps) tap("marcarCategoria" + std::to_string(id));
    EXPECT_EQ(stored(), c.stored);
    EXPECT_EQ(screen.sCategorias, c.stored);
    std::vector<int> ids;
    // The empty selection is not split, so no empty piece can reach std::stoi, which would throw
    // on it.
    if (*c.stored)
      for (const auto& piece : frente::splitSelection(c.stored)) ids.push_back(std::stoi(piece));
    EXPECT_EQ(screen.categoriasSeleccionas, std::vector<int32_t>(ids.begin(), ids.end()));
    // Sorted only after the order has been compared, because shownOn gives ascending ids.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(shownOn(screen), ids);
    EXPECT_EQ(screen.panelVideo->activeSelf(), c.offer);
  }
}

TEST_F(CategoriesScreenTest, SwitchingOffLogsThePositionItHad) {
  open("1,5,9");
  game.log().clear();
  tap("marcarCategoria5");
  // In 1,5,9 the id 5 stands at index 1, so the position has to be looked up before the id is
  // removed.
  EXPECT_EQ(game.log().lines(), std::vector<std::string>{"categoriasSeleccionas.IndexOf(i) ES: 1"});
}

TEST_F(CategoriesScreenTest, VideoPanelOffersAVideoAndCloses) {
  categoriasScript& screen = open("1,5,9");
  tap("marcarCategoria12");
  ASSERT_TRUE(screen.panelVideo->activeSelf());
  game.frame();
  EXPECT_FALSE(game.tap("VerVideo"));  // usable once a network has a video
  EXPECT_TRUE(screen.panelVideo->activeSelf());
  EXPECT_EQ(stored(), "1,5,9");
  tap("cerrarPanelVideo");
  EXPECT_FALSE(screen.panelVideo->activeSelf());
  // The panel also opens by its own button, without a refused category.
  tap("abrirPanelVideo");
  EXPECT_TRUE(screen.panelVideo->activeSelf());
}

TEST_F(CategoriesScreenTest, StartLeadsToTheEditorWhenTheOwnListIsOn) {
  // Id 0 is the player's own list, and it leads to the editor wherever it stands in the selection.
  // The "10" row checks that a 0 inside another id is not taken for it.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "CrearLista"},     {"0,4", "CrearLista"},  {"4,0,7", "CrearLista"},
      {"4,7,0", "CrearLista"}, {"1,5", "EscenaJuego"}, {"10", "EscenaJuego"},
  };
  for (auto [selection, screen] : cases) {
    open(selection);
    tap("startGame");
    EXPECT_EQ(game.nextScreen(), screen) << selection;
  }
}

TEST_F(CategoriesScreenTest, NothingSelectedStartDoesNothingAndReopensAllOff) {
  open("1");
  tap("marcarCategoria1");
  EXPECT_EQ(stored(), "");
  tap("startGame");
  EXPECT_EQ(game.nextScreen(), "Categorias");
  // The current screen stays and no load is waiting, so the tap on start was ignored.
  EXPECT_FALSE(game.world().pendingScene());

  game.log().clear();
  // The stored empty text is kept as it is; the default of category 1 applies only when the key is
  // missing.
  categoriasScript& reopened = open(nullptr);
  EXPECT_TRUE(shownOn(reopened).empty());
  EXPECT_TRUE(reopened.categoriasSeleccionas.empty());
  EXPECT_TRUE(game.log().lines().empty());
}

TEST_F(CategoriesScreenTest, BackGoesToTheMenu) {
  open("1");
  tap("back");
  EXPECT_EQ(game.nextScreen(), "0_Splash");
}

TEST_F(CategoriesScreenTest, SelectionOrderIsTheOrderOfTheRoundsList) {
  open("1");
  // Tapping 1 switches the opening selection off, which leaves 9 and 2 in the order of the taps
  // and not in numeric order.
  for (int id : {1, 9, 2}) tap("marcarCategoria" + std::to_string(id));
  ASSERT_EQ(stored(), "9,2");
  tap("startGame");
  ASSERT_EQ(game.nextScreen(), "EscenaJuego");
  auto* round = game.world().FindObjectOfType<frente::NameGenerator>();
  ASSERT_NE(round, nullptr);
  game.frame();

  std::vector<std::string> expected;
  for (const char* id : {"9", "2"}) {
    // A separate generator fills the list of one category at a time. Joined in selection order,
    // these are what the round must hold: all of 9's words, then all of 2's.
    frente::NameGenerator lists;
    lists.listaCategorias = {id};
    lists.fillWordList(false);
    expected.insert(expected.end(), lists.listaGeneral.begin(), lists.listaGeneral.end());
  }
  EXPECT_EQ(round->listaGeneral, expected);
}

TEST_F(CategoriesScreenTest, PiecesThatNameNoCategoryAreDropped) {
  // The 30 pictures have ids 0 to 29, so 30 and -2 are dropped along with the empty piece and
  // "abc". Here the cleaned selection is written back, while restoring the default writes nothing.
  categoriasScript& screen = open("1,,abc,30,-2,5");
  EXPECT_EQ(screen.categoriasSeleccionas, (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(stored(), "1,5");
  EXPECT_EQ(game.log().count("Categoría desconocida en la selección: abc"), 1u);
  screen.marcarCategoria(30);  // no picture to switch
  EXPECT_EQ(stored(), "1,5");
}

}  // namespace
