/*
 * Runs the real Vantor adapter against its simulated network and checks what it reports to
 * PubliController and when it hands a request on to another network. The tests set the waterfalls
 * and the network's behaviour first, then call empezar, then run the game for a moment so that the
 * answers arrive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/networks/zel_vantor_ads_controller.h"
#include "tests/ads/network_test_support.h"

namespace frente_test {
namespace {

using engine::sdk::SimulatedNetwork;
using Fill = engine::sdk::SimulatedNetworkBehaviour::Fill;
using testing::ElementsAre;

class VantorAdapterTest : public NetworkTest {
 protected:
  VantorAdapterTest() : NetworkTest(engine::sdk::vantor::kNetwork) {
    adaptador<frente::ZelVantorAdsController>("ZelVantorAdsController");
  }
};

TEST_F(VantorAdapterTest, AShownInterstitialOpensTwiceAndClosesOnce) {
  publi().ordenPorDefectoInters = {"Vantor-Nuestra", "Nuestra"};
  empezar();
  // Gives the network time to answer the load, so the request below finds an interstitial ready.
  game.runFor(0.1);
  pedirInter();
  game.runFor(0.1);
  ASSERT_TRUE(game.tap("closeVideoVantor"));
  game.runFor(0.1);
  EXPECT_THAT(eventos, ElementsAre("abierto Vantor", "abierto Vantor", "cerrado Vantor"));
}

// The "video" placement fails to load before any banner was asked for: banner placement 0
// moves on all the same.
TEST_F(VantorAdapterTest, AnyNetworkErrorMovesTheLastBannerPlacementOn) {
  publi().ordenPorDefectoBanners = {"Facebook-Vantor"};
  RedDePrueba& facebook = red("Facebook");
  // Has to precede empezar, which passes the behaviour to the network before the adapters are
  // initialised.
  comportamiento.fill = Fill::Never;
  empezar();
  game.runFor(0.1);
  EXPECT_TRUE(logged("aaa: VantorAds-> OnVantorAdsDidError: No fill"));
  // The banner cursor still stood at the start, so moving on means taking the first key, Facebook.
  EXPECT_THAT(facebook.llamadas, ElementsAre("inicializar", "banner 0"));
}

TEST_F(VantorAdapterTest, ARewardedWaterfallEndsHere) {
  publi().ordenPorDefectoIncentivados = {"Vantor-Nuestra"};
  RedDePrueba& nuestra = red("Nuestra");
  empezar();
  // No frame is run between the start and this request. The adapter keeps it to itself: Nuestra,
  // next in the waterfall, is not asked.
  publi().mostrarIncentivado(0);
  game.runFor(0.1);
  EXPECT_THAT(nuestra.llamadas, ElementsAre("inicializar"));
  EXPECT_TRUE(eventos.empty());
}

}  // namespace
}  // namespace frente_test
