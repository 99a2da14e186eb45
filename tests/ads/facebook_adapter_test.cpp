/*
 * Runs the real Facebook adapter against a simulated network, with a fake named Nuestra behind it
 * in the waterfall. The tests set the network's behaviour, start with empezar(), make requests and
 * let frames pass, because loads and closings are reported in later frames. What the adapter
 * passes on shows up in the fake's list of calls, and what it reports shows up in the events and
 * the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/networks/zel_facebook_controller.h"
#include "tests/ads/network_test_support.h"

namespace frente_test {
namespace {

using engine::sdk::SimulatedNetwork;
using Fill = engine::sdk::SimulatedNetworkBehaviour::Fill;
using frente::ZelFacebookController;
using testing::ElementsAre;

class FacebookAdapterTest : public NetworkTest {
 protected:
  FacebookAdapterTest() : NetworkTest(engine::sdk::audience_network::kNetwork) {
    publi().ordenPorDefectoInters = {"Facebook-Nuestra", "Nuestra"};
    publi().ordenPorDefectoIncentivados = {"Facebook-Nuestra"};
  }
  // Members are built in this order, so the real adapter is listed before the fake, and both exist
  // before the constructor's body sets the waterfalls.
  ZelFacebookController& facebook = adaptador<ZelFacebookController>("ZelFacebookController");
  RedDePrueba& nuestra = red("Nuestra");
};

TEST_F(FacebookAdapterTest, TheRewardComesWithTheImpressionEvenWhenClosedAtOnce) {
  empezar();
  publi().cargarIncentivado();
  game.runFor(0.1);
  EXPECT_THAT(eventos, ElementsAre("cargado Facebook"));
  EXPECT_TRUE(facebook.isIncentivadoListo(0));

  publi().mostrarIncentivado(0);
  // A single frame, so the ad is closed as soon as it is on screen and the reward cannot depend on
  // how long it was watched.
  game.frame();
  ASSERT_TRUE(game.tap("closeRewardedFacebook"));
  game.runFor(0.1);
  EXPECT_THAT(eventos, ElementsAre("cargado Facebook", "recompensa Facebook"));
  EXPECT_TRUE(logged("aaa ZelFacebookController-72: Rewarded video ad did close."));
  EXPECT_FALSE(game.world().findActive("rewardedFacebook"));

  // Not reloaded by the adapter: the next show passes on.
  publi().mostrarIncentivado(0);
  EXPECT_TRUE(logged("aaa: Incentivado Facebook -> Ad not loaded. Click load to request an ad."));
  EXPECT_THAT(nuestra.llamadas, ElementsAre("inicializar", "preload", "incentivado 0"));
}

TEST_F(FacebookAdapterTest, ClosingAnInterstitialDisposesItAndKeepsTheNextOne) {
  empezar();
  game.runFor(0.1);
  pedirInter();
  game.runFor(0.1);  // the next one loads while this one is open
  // Two loads: the one made at the start, now on screen, and its replacement.
  EXPECT_EQ(game.log().count("aaa ZelFacebookController-133: Interstitial ad loaded."), 2u);
  ASSERT_TRUE(game.tap("closeInterstitialFacebook"));
  game.runFor(0.1);
  EXPECT_THAT(eventos, ElementsAre("abierto Facebook", "cerrado Facebook"));
  // The flag belongs to the ad that is waiting, so closing the other one must not reset it.
  EXPECT_TRUE(facebook.InterstitialIsLoaded);

  pedirInter();
  EXPECT_EQ(game.log().count("aaa ZelFacebookController-114: Mostrando inter Facebook"), 2u);
  EXPECT_TRUE(game.world().findActive("interstitialFacebook"));
  // The fake was never asked, so the second request was served by the ad loaded during the first.
  EXPECT_THAT(nuestra.llamadas, ElementsAre("inicializar"));
}

TEST_F(FacebookAdapterTest, AFailedInterstitialPassesEveryRequestOn) {
  // Set before empezar(), because the first interstitial is already loading by the time a test
  // requests one.
  comportamiento.fill = Fill::Never;
  empezar();
  game.runFor(0.1);
  pedirInter();
  pedirInter();
  // One line for each request: the failed load turns both away and does not hold up the second.
  EXPECT_EQ(lineas("aaa ZelFacebookController-120: Inter Facebook no preparado, cargando siguiente")
                .size(),
            2u);
  EXPECT_THAT(nuestra.llamadas, ElementsAre("inicializar", "inter 0", "inter 0"));
}

// The failure callback of a banner asks for the next network, which may be this adapter again:
// it disposes and replaces the very view whose callback is running.
TEST_F(FacebookAdapterTest, ABannerWaterfallCanComeBackToThisNetworkFromItsOwnFailure) {
  comportamiento.fill = Fill::Never;
  // Facebook stands twice in a row, so its first failure leads straight back to the same adapter
  // and its second one to Nuestra.
  publi().ordenPorDefectoBanners = {"Facebook-Facebook-Nuestra"};
  empezar();
  publi().cargarBanner(0);
  game.runFor(0.1);
  // One failure for each time Facebook appears; the fake is then asked once, and no banner view is
  // left active.
  EXPECT_EQ(lineas("aaa ZelFacebookController-83: Error al cargar banner FAN: No fill").size(), 2u);
  EXPECT_THAT(nuestra.llamadas, ElementsAre("inicializar", "banner 0"));
  EXPECT_FALSE(game.world().findActive("bannerFacebook"));
}

}  // namespace
}  // namespace frente_test
