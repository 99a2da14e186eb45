// The house side as a player in Spain meets it, in headless runs of the game against the
// stand-in for the maker's servers: the consent popup at the first launch with a policy page,
// the privacy policy from the menu, a house interstitial with its context, a house rewarded page
// locked for 15 seconds whose reward lets a fourth category on, and the installation reported
// once, not again at the next launch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/house/house_first_launch.h"
#include "tests/net/maker_server_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using frente_test::runProgram;
using testing::HasSubstr;
using namespace house_test;

class HouseScenarioTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!nettest::kMakerServer) GTEST_SKIP() << "no stand-in server in this build";
    server = std::make_unique<nettest::MakerServer>(std::vector<std::string>{
        "--port", "0", "--app-config", folder.write("app_config.json", kAppConfig).string(),
        "--pages", FRENTE_SOURCE_DIR "/tools/maker-server/pages", "--campaigns",
        FRENTE_SOURCE_DIR "/tools/maker-server/campanas.json", "--db", db.string(), "--log",
        (folder.path() / "requests.log").string()});
    const int port = server->port();
    ASSERT_GT(port, 0);
    base = "http://127.0.0.1:" + std::to_string(port);
    config = folder.write("settings.json", R"({"servers": {"adServer": ")" + base +
                                               R"(", "analyticsServer": ")" + base +
                                               R"(", "webServer": ")" + base + R"("},
        "simulated": {"Admob": {"fill": "never"}, "Facebook": {"fill": "never"}}})");
  }

  // A launch of the game in Spain; screenshots go to FRENTE_SHOTS when it names a folder, to
  // look at, else they stay in the test's folder.
  frente_test::ProgramResult launch(std::string scenario, const char* name) {
    const char* shots = std::getenv("FRENTE_SHOTS");
    const std::string shotDir = shots ? shots : folder.path().string();
    for (size_t at = scenario.find(" shot "); at != std::string::npos;
         at = scenario.find(" shot ", at + 1))
      scenario.insert(at + 6, shotDir + "/");
    return runProgram({FRENTE_BINARY, "--headless", "--scenario",
                       folder.write(name, scenario).string(), "--data", data.string(), "--config",
                       config.string(), "--device", "locale=es_ES", "--device",
                       std::string("android_id=") + kDevice, "--seed", "3"});
  }

  frente_test::TempFolder folder;
  std::filesystem::path db = folder.path() / "events.db";
  std::filesystem::path data = folder.path() / "data";
  std::filesystem::path config;
  std::unique_ptr<nettest::MakerServer> server;
  std::string base;
};

TEST_F(HouseScenarioTest, APlayerInSpainMeetsConsentPoliciesHouseAdsAndOneInstallReport) {
  auto first = launch(kFirstLaunch, "first.txt");
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  const std::string& log = first.out;
  EXPECT_EQ(count(log, "aaa  ZelAnalyticaController-114: instalación registrada"), 1u) << log;
  EXPECT_EQ(count(log, "YOQUESE: EU"), 1u);
  EXPECT_EQ(count(log, "YOQUESE: ESPANA"), 1u);
  // The policy page opens in the device's language.
  EXPECT_EQ(count(log, "CallOnLoaded[" + base + "/vep/htmls/quillow_gdpr.html#es]"), 1u) << log;
  EXPECT_EQ(count(log, "CallOnLoaded[" + base + "/privacy_policy.txt]"), 1u) << log;

  // The more-apps page is a campaign's creative, with its context.
  const std::string campaign = "aaa ZelNuestraController-357: ";
  std::string shown = lineStarting(log, campaign);
  ASSERT_FALSE(shown.empty()) << log;
  shown.erase(0, campaign.size());
  EXPECT_EQ(shown, base +
                       "/publi/campanas/mimica_inter.html?enviar_eventos=true&app_origen=7&"
                       "version_app=1&app_destino=12&id_ubicacion=Frente-Interstitial-720x1080px-"
                       "2&id_recurso=mimica-inter&id_campanya=mimica-total-lanzamiento&idioma=es&"
                       "pais=ES&plataforma=Android&id_dispositivo=a1b2c3d4e5f60718");
  EXPECT_EQ(count(log, "aaa ZelNuestraController-387: CallOnLoaded[" + shown + "]"), 1u);
  EXPECT_EQ(count(log, "aaa PubliController-94: Interstitial Abierto: Nuestra"), 1u);

  // The rewarded page: one reward, only after the lock, for the close that came after it.
  EXPECT_THAT(lineStarting(log, "aaa ZelNuestraController-399: "),
              HasSubstr("&id_ubicacion=Frente-Incentivado-720x1080px-1&"));
  EXPECT_EQ(count(log, "aaa PubliController-88: Dar recompensa: Nuestra"), 1u) << log;
  size_t unlocked = log.find("aaa: TIEMPO!!!! ");
  ASSERT_NE(unlocked, std::string::npos);
  EXPECT_LT(unlocked, log.find("aaa PubliController-88: Dar recompensa: Nuestra"));
  EXPECT_THAT(log, HasSubstr("aaa ZelNuestraController-207: CallOnLoaded[" + base + "/publi/"));

  auto prefs = runProgram({FRENTE_BINARY, "prefs", "--data", data.string()});
  ASSERT_EQ(prefs.status, 0) << prefs.err;
  for (const char* entry : {"GDPR_Aceptado\tint\t1\n", "registrada\tint\t1\n",
                            "categorias\tstring\t1,2,3,4\n", "VideoVisto\tint\t1\n"})
    EXPECT_THAT(prefs.out, HasSubstr(entry));
  EXPECT_EQ(installsOf(db), 1);
  // The campaign pages report their impressions with their context. A page may close before
  // its report has gone out, so one of the three pages shown is enough here.
  EXPECT_GE(countRows(db,
                      "SELECT COUNT(*) FROM page_events WHERE kind = 'impresion' AND id_recurso "
                      "IN ('mimica-inter', 'quillow-incentivado', 'tapa-banner') AND "
                      "pais = 'ES' AND app_origen = '7' AND id_dispositivo = ?1",
                      kDevice),
            1);

  // The next launch keeps the answer and the registration: nothing is sent, nothing asked.
  auto again = launch("2.0 shot house_next_launch.png\n2.2 quit\n", "again.txt");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(count(again.out, "aaa ZelAnalyticaController-99: "), 0u) << again.out;
  EXPECT_EQ(count(again.out, "YOQUESE: Aceptado 1"), 1u) << again.out;
  EXPECT_EQ(count(again.out, "YOQUESE: EU"), 0u);
  EXPECT_EQ(installsOf(db), 1);
  EXPECT_THAT(statsPage(base),
              HasSubstr("<td>7</td><td>FrenteParty</td><td>ES</td><td class=\"n\">1</td>"
                        "<td class=\"n\">1</td>"));
}

}  // namespace
