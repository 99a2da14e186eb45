// The simulated ad networks in the page, in headless Chromium against the stand-in for the
// maker's servers: banners, interstitial cards and rewarded videos drawn by the game as on a
// phone, each placement walking its waterfall past a network that never fills, the rewarded
// videos' reward and the coins kept in the browser's storage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/browser/stand_in_page.h"
#include "tests/house/house_first_launch.h"

namespace {

using namespace page_test;
using testing::AllOf;
using testing::HasSubstr;

// Every placement tries AdMob first, which never fills here; banners then go to Vantor Ads,
// interstitials and rewarded videos to Audience Network.
constexpr const char* kAppConfig = R"({
  "id": 1, "nombre": "Frente", "tiempo_entre_inter": 60, "tiempo_entre_inters": [0, 45, 90],
  "categories": ["party"],
  "ubicaciones": [
    {"id_ubicacion": "Frente-Banner-728x90px-1", "nombre_ubicacion": "Banner",
     "resolucion_ubicacion": "728x90px", "descripcion": "Banner", "orden_redes": ["Admob", "Vantor"], "ignorarTiempos": false},
    {"id_ubicacion": "Frente-Interstitial-720x1080px-1", "nombre_ubicacion": "Interstitial",
     "resolucion_ubicacion": "720x1080px", "descripcion": "Interstitial", "orden_redes": ["Admob", "Facebook"], "ignorarTiempos": false},
    {"id_ubicacion": "Frente-Interstitial-720x1080px-2", "nombre_ubicacion": "Interstitial",
     "resolucion_ubicacion": "720x1080px", "descripcion": "More apps", "orden_redes": ["Admob", "Facebook"], "ignorarTiempos": true},
    {"id_ubicacion": "Frente-Incentivado-720x1080px-1", "nombre_ubicacion": "Incentivado",
     "resolucion_ubicacion": "720x1080px", "descripcion": "Incentivado", "orden_redes": ["Admob", "Facebook"], "ignorarTiempos": false}
  ]
})";

constexpr const char* kSettings =
    R"("simulated": {"Admob": {"fill": "never"}, "Facebook": {"videoSeconds": 3}})";

// An English player in the United States (no consent popup). Times are game seconds; a wait
// moves the later steps by as long as it lasted.
constexpr const char* kAds = R"(0.5 wait botonRecompensa 60
3.0 tap startPressed
3.1 wait interstitialFacebook 10
3.5 shot ads_interstitial.png
3.7 tap closeInterstitialFacebook
3.8 wait bannerVantor 10
4.0 shot ads_banner.png
4.1 tap marcarCategoria2
4.2 tap marcarCategoria3
4.3 tap marcarCategoria4
6.0 tap VerVideo
6.1 wait rewardedFacebook 10
7.0 shot ads_rewarded.png
10.0 tap closeRewardedFacebook
10.5 tap cerrarPanelVideo
10.7 tap marcarCategoria4
11.0 tap back
13.0 tap botonRecompensa
13.1 wait rewardedFacebook 10
17.0 tap closeRewardedFacebook
17.5 quit
)";

class PageAdsTest : public StandInPageTest {
 protected:
  void SetUp() override { startStandIn(kAppConfig); }
};

TEST_F(PageAdsTest, WaterfallsServeBannersInterstitialsAndRewardedVideosThatPayCoins) {
  frente_test::PageConsole page = launch({kAds, kSettings, "locale=en_US"});
  keepShots(page);
  const std::string log = consoleText(page);
  ASSERT_EQ(page.endStatus(), 0) << log;
  // Each waterfall passes AdMob's empty hand on to the next network.
  for (const char* line :
       {"aaa ZelAdmobController-122:  Inter Admob no cargado cargando siguiente...",
        "aaa PubliController-94: Interstitial Abierto: Facebook", "bbb: Inter abierto: Facebook",
        "aaa: Banner Admob-> HandleOnAdFailedToLoadBanner event received",
        "aaa: Banner VantorAds-> bannerCargado event received",
        "aaa11: Lanzando Incentivado Facebook"})
    EXPECT_THAT(log, HasSubstr(line));
  // Two videos, each with its reward; the second, from the menu's coin button, pays a coin.
  EXPECT_EQ(house_test::count(log, "aaa PubliController-88: Dar recompensa: Facebook"), 2u) << log;
  EXPECT_EQ(house_test::count(log, "aaa Coinscontroller-33: sumarMonedasPorRecompensa(): Facebook"),
            1u);
  EXPECT_THAT(storedSettings(),
              AllOf(HasSubstr("Coins\tint\t1\n"), HasSubstr("VideoVisto\tint\t1\n"),
                    HasSubstr("categorias\tstring\t1,2,3,4\n")));

  // The next launch, with what the browser kept: the coin stays, the extra category goes.
  Launch next{"0.5 quit\n", kSettings, "locale=en_US"};
  next.fresh = false;
  frente_test::PageConsole again = launch(next);
  ASSERT_EQ(again.endStatus(), 0) << consoleText(again);
  EXPECT_THAT(storedSettings(),
              AllOf(HasSubstr("Coins\tint\t1\n"), HasSubstr("VideoVisto\tint\t0\n"),
                    HasSubstr("categorias\tstring\t1\n")));
}

}  // namespace
