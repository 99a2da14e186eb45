// The house side in the page, in headless Chromium, served by the stand-in for the maker's
// servers at /play/: the web pages are frames over the canvas that speak to the game through
// postMessage, and what a page may do there is what it may do in the native web view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/browser/stand_in_page.h"
#include "tests/house/house_first_launch.h"
#include "tests/net/local_servers.h"

namespace {

using frente_test::PageConsole;
using namespace house_test;
using namespace page_test;
using testing::HasSubstr;
using testing::Not;

class HousePageTest : public StandInPageTest {
 protected:
  void SetUp() override { startStandIn(kAppConfig); }

  // A Spanish player's launch of the page with `scenario`; the maker's web pages come from
  // `webServer` (the stand-in when empty).
  frente_test::PageConsole launch(const std::string& scenario, const std::string& webServer = "") {
    Launch first{scenario,
                 R"("simulated": {"Admob": {"fill": "never"}, "Facebook": {"fill": "never"}})",
                 std::string("locale=es_ES;android_id=") + kDevice};
    first.webServer = webServer;
    return StandInPageTest::launch(first);
  }
};

TEST_F(HousePageTest, APlayerInSpainMeetsConsentPoliciesHouseAdsAndOneInstallReport) {
  PageConsole page = launch(kFirstLaunch);
  const std::string log = consoleText(page);
  ASSERT_EQ(page.endStatus(), 0) << log;
  EXPECT_EQ(count(log, "aaa  ZelAnalyticaController-114: instalación registrada"), 1u) << log;
  EXPECT_EQ(count(log, "YOQUESE: ESPANA"), 1u);
  // The pages open in their frames, and the game hears from them through the bridge.
  EXPECT_EQ(count(log, "CallOnLoaded[" + base + "/vep/htmls/quillow_gdpr.html"), 1u) << log;
  EXPECT_EQ(count(log, "CallOnLoaded[" + base + "/privacy_policy.txt]"), 1u) << log;
  EXPECT_THAT(log, HasSubstr("aaa ZelNuestraController-419: CallFromJS[ua=Mozilla/5.0"));

  const std::string campaign = "aaa ZelNuestraController-357: ";
  std::string shown = lineStarting(log, campaign);
  ASSERT_FALSE(shown.empty()) << log;
  shown.erase(0, shown.find(campaign) + campaign.size());
  EXPECT_EQ(shown, base +
                       "/publi/campanas/mimica_inter.html?enviar_eventos=true&app_origen=7&"
                       "version_app=1&app_destino=12&id_ubicacion=Frente-Interstitial-720x1080px-"
                       "2&id_recurso=mimica-inter&id_campanya=mimica-total-lanzamiento&idioma=es&"
                       "pais=ES&plataforma=Android&id_dispositivo=a1b2c3d4e5f60718");
  EXPECT_EQ(count(log, "aaa ZelNuestraController-387: CallOnLoaded[" + shown + "]"), 1u) << log;

  // The rewarded page: one reward, only after its lock.
  EXPECT_EQ(count(log, "aaa PubliController-88: Dar recompensa: Nuestra"), 1u) << log;
  size_t unlocked = log.find("aaa: TIEMPO!!!! ");
  ASSERT_NE(unlocked, std::string::npos);
  EXPECT_LT(unlocked, log.find("aaa PubliController-88: Dar recompensa: Nuestra"));

  EXPECT_EQ(installsOf(db), 1);
  EXPECT_GE(countRows(db,
                      "SELECT COUNT(*) FROM page_events WHERE kind = 'impresion' AND id_recurso "
                      "IN ('mimica-inter', 'quillow-incentivado') AND pais = 'ES' AND "
                      "app_origen = '7' AND id_dispositivo = ?1",
                      kDevice),
            1);
  EXPECT_THAT(statsPage(base), HasSubstr("<td>7</td><td>FrenteParty</td><td>ES</td>"));
}

// A privacy page of the maker's web server that misbehaves, opened from the settings.
struct BadPage {
  const char* name;
  // What the page holds after the bridge (none: the server closes every connection at once);
  // OTHER stands for another origin, in the logged line too.
  const char* body;
  const char* logged;
  const char* never = nullptr;
};

class HousePageBadInput : public HousePageTest, public testing::WithParamInterface<BadPage> {};

// The page runs game time many times faster than the browser's own clock, so the bad page gets a
// long stretch of game time once it shows to do what it does (a timer, a navigation, a nested
// frame's message) before the run ends, however quiet the machine.
constexpr const char* kPrivacy = R"(0.5 wait panelGDPR 20
0.8 tap aceptar
1.1 tap settingsPressed
1.4 tap policy
1.5 wait webViewInter 20
90.0 quit
)";

TEST_P(HousePageBadInput, IsLoggedAndTheGameGoesOn) {
  const BadPage& bad = GetParam();
  std::ifstream bridgeFile(kPages / "publi/js/puente.js");
  std::stringstream bridge;
  bridge << bridgeFile.rdbuf();
  nettest::LocalHttpServer other{[](httplib::Server& s) {
    s.Get("/forge.html", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<script>top.postMessage({frente: 'message', text: 'forged'}, '*')</script>",
                    "text/html");
    });
  }};
  auto withOther = [&](std::string text) {
    const std::string origin = other.url("");
    for (size_t at; (at = text.find("OTHER")) != std::string::npos;) text.replace(at, 5, origin);
    return text;
  };
  const std::string body = bad.body ? withOther(bad.body) : "";
  nettest::LocalHttpServer web{[&](httplib::Server& s) {
    s.Get("/publi/js/puente.js", [&](const httplib::Request&, httplib::Response& r) {
      r.set_content(bridge.str(), "text/javascript");
    });
    s.Get("/privacy_policy.txt", [&](const httplib::Request&, httplib::Response& r) {
      r.set_content("<!doctype html><script src='/publi/js/puente.js'></script>" + body,
                    "text/html");
    });
  }};
  nettest::RawTcpServer closed{[](int, const std::string&) { return true; }};
  PageConsole page = launch(kPrivacy, bad.body ? web.url("") : closed.url(""));
  const std::string log = consoleText(page);
  ASSERT_EQ(page.endStatus(), 0) << log;
  EXPECT_THAT(log, HasSubstr(withOther(bad.logged))) << log;
  if (bad.never) {
    EXPECT_THAT(log, Not(HasSubstr(bad.never)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HousePageBadInput,
    testing::Values(
        BadPage{"Unreachable", nullptr,
                "aaa ZelNuestraController-379:2 CallOnError[Failed to fetch"},
        BadPage{"LeavesByItself",
                "<script>onload = function () { setTimeout(function () {"
                " location.href = 'OTHER/elsewhere' }, 100) }</script>",
                "web view: the page went to another address by itself; back to "
                "http://127.0.0.1:"},
        BadPage{"ForgesAMessageFromAnotherOrigin", "<iframe src='OTHER/forge.html'></iframe>",
                "web view: a message from OTHER was ignored", "CallFromJS[forged]"},
        BadPage{"FollowsALinkWithoutATap",
                "<a id=a href='https://quillow.games/x'>x</a><script>setTimeout(function () {"
                " document.getElementById('a').click() }, 300)</script>",
                "web view: refused to leave for https://quillow.games/x: no tap of the player's "
                "asked for it",
                "Open address: https://quillow.games/x"}),
    [](const testing::TestParamInfo<BadPage>& page) { return std::string(page.param.name); });

}  // namespace
