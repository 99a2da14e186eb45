/*
 * Raises the world's sceneLoaded event with a screen name and compares the calls that reach two
 * fake adapters. A load first hides the banners, then asks for a banner if the screen is listed
 * for one, then for an interstitial unless the screen is listed as having none. The last test
 * takes another way in, through the banner methods of sceneManager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "shell/scene_manager.h"
#include "tests/ads/ads_fixture.h"

namespace frente_test {
namespace {

using testing::ElementsAre;
using Llamadas = std::vector<std::string>;

class ScreenLoadTest : public AdsTest {
 protected:
  void SetUp() override {
    admob = &red("Admob");
    vantor = &red("Vantor");
    // With no wait, and ten seconds added before each load, a missing interstitial is due to the
    // lists and not to the pacing.
    publi().tiempoEntreInterstitials = 0;
  }

  // What the adapters were asked when a screen of that name loaded.
  Llamadas alCargar(const std::string& escena) {
    admob->llamadas.clear();
    ahora += 10;
    // Only the event is raised; no screen of that name is built, so invented names work too.
    game.world().sceneLoaded.invoke(escena);
    return admob->llamadas;
  }

  RedDePrueba* admob = nullptr;
  RedDePrueba* vantor = nullptr;
};

// The screen's name is looked for inside the list, not the other way round: "Jue" counts as listed
// because "Juego" is, while the longer "EscenaJuego" is not and gets its interstitial.
TEST_F(ScreenLoadTest, ListsAreTestedBySubstring) {
  arrancar();
  configurar();
  const struct {
    const char* escena;
    Llamadas llamadas;
  } cases[] = {
      {"Splash", {"ocultar"}},
      {"Juego", {"ocultar"}},
      {"Jue", {"ocultar"}},
      {"EscenaJuego", {"ocultar", "inter 0"}},
      {"Main", {"ocultar", "banner 0", "inter 0"}},
      {"Scene", {"ocultar", "banner 0", "inter 0"}},
      {"Other", {"ocultar", "inter 0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(alCargar(c.escena), c.llamadas) << c.escena;
}

// The build's lists: a banner on the menu and the category screen, an interstitial only on the
// way into the category screen.
TEST_F(ScreenLoadTest, TheGameScreensGetTheAdsTheBuildChose) {
  const frente::PubliControllerSettings& build = frente::AdSettings::current().publi;
  // Both lists have to be in place before the screens load, as each load consults them.
  publi().escenasConBanners = build.escenasConBanners;
  publi().escenasSinInters = build.escenasSinInters;
  arrancar();
  configurar();
  EXPECT_EQ(alCargar("0_Splash"), (Llamadas{"ocultar", "banner 0"}));
  EXPECT_EQ(alCargar("Categorias"), (Llamadas{"ocultar", "banner 0", "inter 0"}));
  EXPECT_EQ(alCargar("EscenaJuego"), Llamadas{"ocultar"});
  EXPECT_EQ(alCargar("CrearLista"), Llamadas{"ocultar"});
}

TEST_F(ScreenLoadTest, AnAdapterThatCannotHideEndsTheWalkButNotTheRule) {
  admob->fallaAlOcultar = true;
  arrancar();
  configurar();
  // Drops the call made at initialisation, so an empty list afterwards proves that the hiding
  // stopped at Admob, which comes first. Admob itself still gets the banner and the interstitial.
  vantor->llamadas.clear();
  EXPECT_EQ(alCargar("Main"), (Llamadas{"ocultar", "banner 0", "inter 0"}));
  EXPECT_TRUE(vantor->llamadas.empty());
}

TEST_F(ScreenLoadTest, BannerButtonsReachTheRegisteredController) {
  game.world().CreateObject("Buttons").AddComponent<frente::sceneManager>();
  arrancar();
  configurar();
  auto* scenes = game.world().findActive("Buttons")->GetComponent<frente::sceneManager>();
  admob->llamadas.clear();
  vantor->llamadas.clear();
  scenes->ponerBanner();
  scenes->quitarBanner();
  // Showing stops at the first network that serves, whereas hiding goes to both adapters.
  EXPECT_THAT(admob->llamadas, ElementsAre("banner 0", "ocultar"));
  EXPECT_THAT(vantor->llamadas, ElementsAre("ocultar"));
}

}  // namespace
}  // namespace frente_test
