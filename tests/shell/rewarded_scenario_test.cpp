// The rewarded videos as a player meets them, in a headless run of the game against the stand-in
// server: on the category screen a fourth category opens the offer, the video plays with its
// countdown and its reward lets the fourth category on; back on the menu the coin button offers a
// video that pays a coin.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/net/maker_server_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using frente_test::runProgram;

// Rewarded videos from AdMob only; interstitials go to the house ads, which this run does not
// have, so none covers the screens.
constexpr const char* kAppConfig = R"({
  "id": 1, "nombre": "Frente", "tiempo_entre_inter": 60, "tiempo_entre_inters": [0, 45, 90],
  "categories": ["party"],
  "ubicaciones": [
    {"id_ubicacion": "Frente-Banner-728x90px-1", "nombre_ubicacion": "Banner",
     "resolucion_ubicacion": "728x90px", "descripcion": "Banner", "orden_redes": ["Admob"], "ignorarTiempos": false},
    {"id_ubicacion": "Frente-Interstitial-720x1080px-1", "nombre_ubicacion": "Interstitial",
     "resolucion_ubicacion": "720x1080px", "descripcion": "Interstitial", "orden_redes": ["Nuestra"], "ignorarTiempos": false},
    {"id_ubicacion": "Frente-Interstitial-720x1080px-2", "nombre_ubicacion": "Interstitial",
     "resolucion_ubicacion": "720x1080px", "descripcion": "Interstitial", "orden_redes": ["Nuestra"], "ignorarTiempos": true},
    {"id_ubicacion": "Frente-Incentivado-720x1080px-1", "nombre_ubicacion": "Incentivado",
     "resolucion_ubicacion": "720x1080px", "descripcion": "Incentivado", "orden_redes": ["Admob"], "ignorarTiempos": false}
  ]
})";

TEST(RewardedScenarioTest, AVideoAllowsOneMoreCategoryAndTheCoinButtonPaysACoin) {
  if (!nettest::kMakerServer) GTEST_SKIP() << "no stand-in server in this build";
  frente_test::TempFolder folder;
  nettest::MakerServer server(
      {"--port", "0", "--app-config", folder.write("app_config.json", kAppConfig).string()});
  const int port = server.port();
  ASSERT_GT(port, 0);
  const auto config = folder.write(
      "settings.json", R"({"servers": {"adServer": "http://127.0.0.1:)" + std::to_string(port) +
                           R"("}, "PubliController": {"controladoresRedes": ["ZelAdmobController"]},
      "simulated": {"Admob": {"loadDelaySeconds": 1, "videoSeconds": 3}}})");
  const auto scenario = folder.write("rewarded.txt", R"(1.0 tap startPressed
1.5 tap marcarCategoria2
1.6 tap marcarCategoria3
1.7 tap marcarCategoria4
# the category screen asked for a video when it opened; it is there a second later
3.5 tap VerVideo
# 3 seconds of video, then the reward
7.5 tap closeRewardedAdmob
8.0 tap cerrarPanelVideo
8.2 tap marcarCategoria4
8.5 tap back
# the menu asks for a video too, and its coin button appears when it is there
10.6 tap botonRecompensa
14.5 tap closeRewardedAdmob
15.0 quit
)");
  const auto data = folder.path() / "data";
  auto run = runProgram({FRENTE_BINARY, "--scenario", scenario.string(), "--data", data.string(),
                         "--config", config.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  for (const char* line : {"aaa Coinscontroller-24: activarBotonRecompensa(): Admob",
                           "aaa Coinscontroller-33: sumarMonedasPorRecompensa(): Admob",
                           "aaa PubliController-88: Dar recompensa: Admob"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;

  auto stored = [&data](std::initializer_list<const char*> entries) {
    auto prefs = runProgram({FRENTE_BINARY, "prefs", "--data", data.string()});
    ASSERT_EQ(prefs.status, 0) << prefs.err;
    for (const char* entry : entries)
      EXPECT_NE(prefs.out.find(entry), std::string::npos) << entry << prefs.out;
  };
  stored({"categorias\tstring\t1,2,3,4\n", "VideoVisto\tint\t1\n", "Coins\tint\t1\n"});

  // The next launch starts without the extra category and keeps the coin.
  auto again =
      runProgram({FRENTE_BINARY, "--scenario", folder.write("quit.txt", "0.5 quit\n").string(),
                  "--data", data.string(), "--config", config.string()});
  ASSERT_EQ(again.status, 0) << again.err;
  stored({"categorias\tstring\t1\n", "VideoVisto\tint\t0\n", "Coins\tint\t1\n"});
}

}  // namespace
