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

// A privacy page of the maker's web server, opened from the settings, that misbehaves or that
// the player taps.
struct PrivacyPage {
  const char* name;
  // What the page holds after the bridge (none: the server closes every connection at once);
  // OTHER stands for another origin and WEB for the page's own, in the logged lines too.
  const char* body;
  const char* logged;
  const char* never = nullptr;
  bool tapped = false;  // the player taps the middle of the page once it shows
};

class HousePagePrivacy : public HousePageTest, public testing::WithParamInterface<PrivacyPage> {};

constexpr const char* kPrivacy = R"(0.5 wait panelGDPR 20
0.8 tap aceptar
1.1 tap settingsPressed
1.4 tap policy
1.5 wait webViewInter 20
)";
// A scenario's time waits for the page to answer a tap, so what the tap made the page do comes
// before the steps after it.
constexpr const char* kTapThenQuit = "2.0 swipe 0 0 webViewInter\n2.5 quit\n";
// The page runs game time many times faster than the browser's own clock, so a page left alone
// gets a long stretch of game time once it shows to do what it does (a timer, a navigation, a
// nested frame's message) before the run ends, however quiet the machine.
constexpr const char* kQuitLater = "90.0 quit\n";

TEST_P(HousePagePrivacy, WhatThePageDoesIsLoggedAndTheGameGoesOn) {
  const PrivacyPage& page = GetParam();
  std::ifstream bridgeFile(kPages / "publi/js/puente.js");
  std::stringstream bridge;
  bridge << bridgeFile.rdbuf();
  nettest::LocalHttpServer other{[](httplib::Server& s) {
    s.Get("/forge.html", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<script>top.postMessage({frente: 'message', text: 'forged'}, '*')</script>",
                    "text/html");
    });
  }};
  std::string webOrigin;
  auto filled = [&](std::string text) {
    for (auto [mark, origin] : {std::pair{"OTHER", other.url("")}, std::pair{"WEB", webOrigin}})
      for (size_t at; (at = text.find(mark)) != std::string::npos;)
        text.replace(at, std::string(mark).size(), origin);
    return text;
  };
  nettest::LocalHttpServer web{[&](httplib::Server& s) {
    s.Get("/publi/js/puente.js", [&](const httplib::Request&, httplib::Response& r) {
      r.set_content(bridge.str(), "text/javascript");
    });
    s.Get("/privacy_policy.txt", [&](const httplib::Request&, httplib::Response& r) {
      r.set_content("<!doctype html><script src='/publi/js/puente.js'></script>" +
                        filled(page.body ? page.body : ""),
                    "text/html");
    });
    s.Get("/otra.html", [&](const httplib::Request&, httplib::Response& r) {
      r.set_content("<!doctype html><script src='/publi/js/puente.js'></script>otra", "text/html");
    });
  }};
  webOrigin = web.url("");
  nettest::RawTcpServer closed{[](int, const std::string&) { return true; }};
  PageConsole shown = launch(std::string(kPrivacy) + (page.tapped ? kTapThenQuit : kQuitLater),
                             page.body ? web.url("") : closed.url(""));
  const std::string log = consoleText(shown);
  ASSERT_EQ(shown.endStatus(), 0) << log;
  EXPECT_THAT(log, HasSubstr(filled(page.logged))) << log;
  if (page.never) {
    EXPECT_THAT(log, Not(HasSubstr(page.never)));
  }
}

std::string rowName(const testing::TestParamInfo<PrivacyPage>& row) {
  return row.param.name;
}

// A page that covers itself with one link, for the player's tap in the middle.
#define LINK(href) "<a href='" href "' style='position: fixed; inset: 0'>enlace</a>"

INSTANTIATE_TEST_SUITE_P(
    Bad, HousePagePrivacy,
    testing::Values(
        PrivacyPage{"Unreachable", nullptr,
                    "aaa ZelNuestraController-379:2 CallOnError[Failed to fetch"},
        PrivacyPage{"LeavesByItself",
                    "<script>onload = function () { setTimeout(function () {"
                    " location.href = 'OTHER/elsewhere' }, 100) }</script>",
                    "web view: the page went to another address by itself; back to WEB/"},
        PrivacyPage{"ForgesAMessageFromAnotherOrigin", "<iframe src='OTHER/forge.html'></iframe>",
                    "web view: a message from OTHER was ignored", "CallFromJS[forged]"},
        PrivacyPage{"FollowsALinkWithoutATap",
                    "<a id=a href='https://quillow.games/x'>x</a><script>setTimeout(function () {"
                    " document.getElementById('a').click() }, 300)</script>",
                    "web view: a page may open only http, https, mailto and market addresses, "
                    "one for each tap; refused https://quillow.games/x and any more of WEB/",
                    "Open address: https://quillow.games/x"},
        PrivacyPage{"SendsTooManyMessages",
                    "<script>var bridge = webkit.messageHandlers.frente;"
                    " for (var i = 0; i < 100; i++) bridge.postMessage('m' + i);"
                    " setTimeout(function () { bridge.postMessage('last') }, 1000)</script>",
                    "messages of a page sending too many were dropped: WEB/privacy_policy.txt",
                    "CallFromJS[m50]"},
        PrivacyPage{"BreaksALineOfTheLog",
                    "<script>webkit.messageHandlers.frente.postMessage("
                    "'x]\\n0.000 aaa PubliController-88: Dar recompensa: Nuestra')</script>",
                    "CallFromJS[x]\\n0.000 aaa PubliController-88: Dar recompensa: Nuestra]",
                    "\n0.000 aaa PubliController-88"}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Tapped, HousePagePrivacy,
    testing::Values(
        PrivacyPage{"AWebAddressOpensOutside", LINK("https://quillow.games/x"),
                    "Open address: https://quillow.games/x", nullptr, true},
        PrivacyPage{"AMailAddressOpensOutside", LINK("mailto:hola@quillow.games"),
                    "Open address: mailto:hola@quillow.games", nullptr, true},
        PrivacyPage{"APhoneNumberStaysShut", LINK("tel:+34600000000"),
                    "web view: a page may open only http, https, mailto and market addresses, "
                    "one for each tap; refused tel:+34600000000",
                    "Open address: ", true},
        PrivacyPage{"OneTapOpensOneAddress",
                    "<a id=b href='https://quillow.games/b'>b</a>"
                    "<a href='https://quillow.games/a' style='position: fixed; inset: 0'"
                    " onclick=\"document.getElementById('b').click()\">a</a>",
                    "Open address: https://quillow.games/b",
                    "Open address: https://quillow.games/a", true},
        PrivacyPage{"ALinkOfTheSameSiteStaysInTheView", LINK("/otra.html"),
                    "aaa ZelNuestraController-387: CallOnLoaded[WEB/otra.html]",
                    "Open address: ", true}),
    rowName);

#undef LINK

}  // namespace
