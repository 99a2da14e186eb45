// What every network adapter owes the controller, network by network: an ad it cannot serve
// goes on to the next network of the waterfall, and its banner shows and hides through it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/admob_sdk.h"
#include "platform/sdk/audience_network_sdk.h"
#include "platform/sdk/vantor_ads_sdk.h"
#include "screens/ad_networks.h"
#include "tests/ads/network_test_support.h"

namespace frente_test {
namespace {

using Fill = engine::sdk::SimulatedNetworkBehaviour::Fill;
using testing::ElementsAre;
using testing::IsEmpty;

struct Adapter {
  const char* red;
  engine::sdk::SimulatedNetwork network;
  const char* object;   // as the start-up screen names it
  const char* banner;   // the network's banner on screen
  bool passesRewarded;  // Vantor serves no rewarded videos and ends their waterfall
};

class AdapterContractTest : public NetworkTest, public testing::WithParamInterface<Adapter> {
 protected:
  AdapterContractTest() : NetworkTest(GetParam().network) {
    listar(frente::crearObjetoAdaptador(game.world(), GetParam().object,
                                        frente::AdSettings::current()));
    const std::string red = GetParam().red;
    publi().ordenPorDefectoBanners = {red + "-Nuestra"};
    publi().ordenPorDefectoInters = {red + "-Nuestra", "Nuestra"};
    publi().ordenPorDefectoIncentivados = {red + "-Nuestra"};
  }
  RedDePrueba& nuestra = red("Nuestra");
};

TEST_P(AdapterContractTest, WhatItCannotServeGoesToTheNextNetwork) {
  comportamiento.fill = Fill::Never;
  empezar();
  game.runFor(0.1);  // the loads at start-up have failed
  pedirInter();
  publi().mostrarIncentivado(0);
  if (GetParam().passesRewarded) {
    EXPECT_THAT(nuestra.llamadas, ElementsAre("inicializar", "inter 0", "incentivado 0"));
  } else {
    EXPECT_THAT(nuestra.llamadas, ElementsAre("inicializar", "inter 0"));
  }
  EXPECT_THAT(eventos, IsEmpty());
}

TEST_P(AdapterContractTest, ItsBannerShowsAndHidesThroughIt) {
  empezar();
  publi().cargarBanner(0);
  game.runFor(0.1);
  engine::GameObject* banner = game.world().findActive(GetParam().banner);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->rect().worldRect.y, 0) << "along the bottom edge";
  EXPECT_THAT(nuestra.llamadas, ElementsAre("inicializar"));
  publi().OcultarBanners();
  game.frame();
  EXPECT_EQ(game.world().findActive(GetParam().banner), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractTest,
                         testing::Values(Adapter{"Admob", engine::sdk::admob::kNetwork,
                                                 "ZelAdmobController", "bannerAdmob", true},
                                         Adapter{"Facebook",
                                                 engine::sdk::audience_network::kNetwork,
                                                 "ZelFacebookController", "bannerFacebook", true},
                                         Adapter{"Vantor", engine::sdk::vantor::kNetwork,
                                                 "ZelVantorAdsController", "bannerVantor", false}),
                         [](const auto& caso) { return std::string(caso.param.red); });

}  // namespace
}  // namespace frente_test
