// A Spanish player's first launch of the page served by the stand-in for the maker's servers at
// /play/, in headless Chromium with its made-up camera and microphone: the consent popup, a
// house interstitial between the menu and the categories, and a filmed round whose film is
// replayed and saved from the results, checked on the page's console and on what the stand-in
// kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/browser/stand_in_page.h"
#include "tests/house/house_first_launch.h"

namespace {

using namespace page_test;
using house_test::count;
using house_test::countRows;
using house_test::lineStarting;
using testing::AllOf;
using testing::HasSubstr;

// The house ads serve the interstitials between screens; AdMob and Audience Network never fill.
constexpr const char* kAppConfig = R"({
  "id": 1, "nombre": "Frente", "tiempo_entre_inter": 60, "tiempo_entre_inters": [0, 45, 90],
  "categories": ["party", "trivia", "word"],
  "ubicaciones": [
    {"id_ubicacion": "Frente-Banner-728x90px-1", "nombre_ubicacion": "Banner",
     "resolucion_ubicacion": "728x90px", "descripcion": "Banner", "orden_redes": ["Admob"], "ignorarTiempos": false},
    {"id_ubicacion": "Frente-Interstitial-720x1080px-1", "nombre_ubicacion": "Interstitial",
     "resolucion_ubicacion": "720x1080px", "descripcion": "Interstitial", "orden_redes": ["Nuestra"], "ignorarTiempos": false},
    {"id_ubicacion": "Frente-Incentivado-720x1080px-1", "nombre_ubicacion": "Incentivado",
     "resolucion_ubicacion": "720x1080px", "descripcion": "Incentivado", "orden_redes": ["Admob"], "ignorarTiempos": false}
  ]
})";

// Times are game seconds; a wait moves the later steps by as long as it lasted. The round is
// the menu's 30 s, filmed: its film ends 35 s after the round's screen opens.
constexpr const char* kFirstLaunch = R"(0.5 wait panelGDPR 20
0.6 shot first_consent.png
0.8 tap aceptar
1.2 tap startPressed
1.3 wait webViewInter 20
2.5 tap botonCerrarInterstitial
3.0 tap marcarCategoria2
3.5 tap startGame
9.5 gravity 0 0 1
9.8 gravity 0 0 0
11.5 gravity 0 0 -1
11.8 gravity 0 0 0
13.5 swipe 250 -60
24.0 shot first_round.png
44.0 shot first_results.png
44.5 tap Preview
45.0 tap MovieClose
45.5 tap Guardar
46.0 quit
)";

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FirstLaunchTest : public StandInPageTest {
 protected:
  void SetUp() override { startStandIn(kAppConfig); }
};

TEST_F(FirstLaunchTest, ASpanishPlayerMeetsConsentAHouseInterstitialAndAFilmedRound) {
  frente_test::PageConsole page =
      launch({kFirstLaunch,
              R"("simulated": {"Admob": {"fill": "never"}, "Facebook": {"fill": "never"}})"});
  keepShots(page);
  const std::string log = consoleText(page);
  ASSERT_EQ(page.endStatus(), 0) << log;

  // Consent, asked in Spanish, and the installation reported with the device id the page made.
  const std::string id = expectSpanishConsentAndRegistration(log);
  ASSERT_EQ(id.size(), 16u) << log;

  // The house interstitial: a campaign's creative with the player's context, loaded in its frame.
  const std::string shownAt = "aaa ZelNuestraController-357: ";
  std::string creative = lineStarting(log, shownAt);
  ASSERT_FALSE(creative.empty()) << log;
  creative.erase(0, shownAt.size());
  EXPECT_THAT(creative,
              AllOf(HasSubstr(base + "/publi/campanas/"),
                    HasSubstr("&id_ubicacion=Frente-Interstitial-720x1080px-1&"),
                    HasSubstr("&idioma=es&pais=ES&plataforma=Android&id_dispositivo=" + id)));
  EXPECT_EQ(count(log, "aaa ZelNuestraController-387: CallOnLoaded[" + creative + "]"), 1u) << log;
  EXPECT_EQ(count(log, "aaa PubliController-94: Interstitial Abierto: Nuestra"), 1u);

  // The round: three answers and their words on the results, and its film.
  static const std::regex answer(R"(\n\d+\.\d{3} (Down|Up|Right)(?=\n))");
  static const std::regex word(R"(\n\d+\.\d{3} [^\n]+,(True|False)(?=\n))");
  auto matches = [&](const std::regex& pattern) {
    return std::distance(std::sregex_iterator(log.begin(), log.end(), pattern),
                         std::sregex_iterator());
  };
  EXPECT_EQ(matches(answer), 3) << log;
  EXPECT_EQ(matches(word), 3) << log;
  EXPECT_THAT(log, HasSubstr("Recording finished: "));
  EXPECT_THAT(
      log, AllOf(HasSubstr("Movie player: the film plays, "), HasSubstr("Film saved: recording_")));

  // What the stand-in kept: one installation of this device, the creative's impression with
  // its context, and the requests of a Spanish player.
  EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM installs WHERE device = ?1", id), 1);
  EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM installs WHERE device <> ?1", id), 0);
  EXPECT_GE(countRows(db,
                      "SELECT COUNT(*) FROM page_events WHERE kind = 'impresion' AND "
                      "id_ubicacion = 'Frente-Interstitial-720x1080px-1' AND pais = 'ES' AND "
                      "idioma = 'es' AND id_dispositivo = ?1",
                      id),
            1);
  EXPECT_THAT(readFile(folder.path() / "requests.log"),
              AllOf(HasSubstr("GET /get_app_cliente?id=7&version=1&user=admin 200"),
                    HasSubstr("GET /get_campanas_cliente?pais=ES&idioma=es&")));
  EXPECT_THAT(storedSettings(),
              AllOf(HasSubstr("GDPR_Aceptado\tint\t1\n"), HasSubstr("registrada\tint\t1\n"),
                    HasSubstr("borrar\tint\t1\n")));
}

}  // namespace
