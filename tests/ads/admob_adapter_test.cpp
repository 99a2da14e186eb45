#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "ads/networks/zel_admob_controller.h"
#include "platform/store/player_prefs.h"
#include "tests/ads/network_test_support.h"

namespace frente_test {
namespace {

using engine::sdk::SimulatedNetwork;
using Fill = engine::sdk::SimulatedNetworkBehaviour::Fill;
using frente::PubliController;
using frente::ZelAdmobController;
using testing::ElementsAre;

class AdmobAdapterTest : public NetworkTest {
 protected:
  AdmobAdapterTest() : NetworkTest(engine::sdk::admob::kNetwork) {}
  ZelAdmobController& admob = adaptador<ZelAdmobController>("ZelAdmobController");
};

TEST_F(AdmobAdapterTest, EveryRequestFollowsTheStoredConsent) {
  empezar();
  const struct {
    std::optional<int> aceptado;  // none: never answered (first case only)
    const char* extras;
  } cases[] = {
      {std::nullopt, "no extras"}, {1, "no extras"}, {0, "extras npa=1"}, {2, "extras npa=1"}};
  // The unanswered case has to come first, because a value stored by a later case stays. Only a
  // stored 1 or no answer at all goes without npa=1; both 0 and 2 add it.
  for (const auto& c : cases) {
    if (c.aceptado) engine::PlayerPrefs::SetInt("GDPR_Aceptado", *c.aceptado);
    game.runFor(0.1);  // the earlier loads have answered
    // Drops the start-up loads, leaving just the three requests below to be counted.
    game.log().clear();
    admob.mostrarBanner(0);
    admob.cargarIncentivado();
    admob.RequestInterstitial();
    std::vector<std::string> cargas = lineas("AdMob (simulated): loading ");
    EXPECT_EQ(cargas.size(), 3u);
    for (const std::string& carga : cargas)
      EXPECT_TRUE(carga.ends_with(c.extras)) << carga << " with " << c.aceptado.value_or(-1);
  }
}

TEST_F(AdmobAdapterTest, ABannerFailurePassesOnTheLastRequestedPlacement) {
  publi().ordenPorDefectoBanners = {"Admob-Facebook", "Admob-Facebook"};
  RedDePrueba& facebook = red("Facebook");
  comportamiento.fill = Fill::Never;
  // Keeps the first banner request unanswered while the second is made, so both failures arrive
  // when placement 1 is the last one requested. The one-second run below covers both.
  comportamiento.loadDelaySeconds = 0.5;
  empezar();
  publi().cargarBanner(0);
  publi().cargarBanner(1);
  game.runFor(1);
  EXPECT_EQ(game.log().count("aaa: Banner Admob-> HandleOnAdFailedToLoadBanner event received"),
            2u);
  // Both failures moved placement 1 on: to Facebook, then past its end.
  EXPECT_THAT(facebook.llamadas, ElementsAre("inicializar", "banner 1"));
  EXPECT_TRUE(logged("La cascada ha terminado sin poder cargar ningún banner"));
  // The entry for placement 0 is checked apart, since its own failure was passed on as placement
  // 1.
  EXPECT_EQ(PubliController::indicesCascadaBanner[0], 1);
}

TEST_F(AdmobAdapterTest, AnInterstitialReportsItselfAndTheNextOneLoadsAtOnce) {
  publi().ordenPorDefectoInters = {"Admob-Facebook", "Nuestra"};
  RedDePrueba& facebook = red("Facebook");
  empezar();
  // Lets the start-up interstitial load before filling is switched off, so the first request has
  // one to show.
  game.runFor(0.1);
  cambiar(Fill::Never);  // the interstitial requested after this show will not fill
  pedirInter();
  game.frame();
  ASSERT_TRUE(game.tap("closeInterstitialAdmob"));
  game.runFor(0.1);
  EXPECT_THAT(eventos, ElementsAre("abierto Admob", "cerrado Admob"));

  // Nothing loaded now: the next network first, then a new AdMob interstitial.
  game.log().clear();
  pedirInter();
  std::vector<std::string> log = game.log().lines();
  // A line that is not found gives end(). As nueva is asserted to be found, the two order checks
  // below also fail if either earlier line is missing.
  auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line); };
  auto pasada = at("aaa ZelAdmobController-122:  Inter Admob no cargado cargando siguiente...");
  auto siguiente = at("aaa11: Lanzando Inter Facebook");
  auto nueva = std::find_if(log.begin(), log.end(), [](const std::string& l) {
    return l.starts_with("AdMob (simulated): loading interstitial");
  });
  ASSERT_NE(nueva, log.end());
  EXPECT_LT(pasada, siguiente);
  EXPECT_LT(siguiente, nueva);
  // One call only: the first interstitial was shown by AdMob and never reached Facebook.
  EXPECT_THAT(facebook.llamadas, ElementsAre("inicializar", "inter 0"));
}

}  // namespace
}  // namespace frente_test
