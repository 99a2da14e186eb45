/*
 * Moves the fixture's clock by hand and watches whether an interstitial request reaches the fake
 * Admob adapter, which shows when PubliController paces a request away. A request passes only if
 * more than the current wait has gone by since the last one that counted. That time, the position
 * in the table of waits and the waterfall cursors outlive a single request, so the order of the
 * requests within a test decides its outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/ads/ads_fixture.h"

namespace frente_test {
namespace {

using frente::PubliController;

class PacingTest : public AdsTest {
 protected:
  void SetUp() override {
    admob = &red("Admob");
    // One waterfall for each of two placements, so that placement 1 can be exempted from the wait
    // while placement 0 keeps it.
    publi().ordenPorDefectoInters = {"Admob", "Admob"};
    arrancar();
    configurar();
    inicio = ahora;
  }

  // Whether an interstitial request of placement i made `segundos` after the start passes.
  bool pasa(int segundos, int i = 0) {
    ahora = inicio + segundos;
    // A request that passes adds a call to the adapter's list even when the adapter then cannot
    // serve, so growth means "passed", not "shown".
    size_t antes = admob->llamadas.size();
    PubliController::cargarInter(i);
    return admob->llamadas.size() > antes;
  }

  RedDePrueba* admob = nullptr;
  int64_t inicio = 0;
};

// The table's waits are used up in order before the flat one applies: after the pass at 31 s the
// entry 120 refuses 151 s and admits 152 s, then the flat 60 refuses 212 s and admits 213 s.
TEST_F(PacingTest, RequestsPassOnlyAfterTheWait) {
  const struct {
    const char* nombre;
    int espera;
    std::optional<std::vector<int>> tabla;
    std::vector<std::pair<int, bool>> peticiones;  // seconds after the start, passes
  } cases[] = {
      {"flat wait, strictly more than it",
       60,
       std::nullopt,
       {{0, true}, {30, false}, {60, false}, {61, true}}},
      {"table first, then the flat wait",
       60,
       std::vector<int>{0, 30, 120},
       {{0, true},
        {30, false},
        {31, true},
        {151, false},
        {152, true},
        {212, false},
        {213, true},
        {273, false},
        {274, true}}},
      {"a dropped request does not restart the clock",
       10,
       std::nullopt,
       {{0, true}, {5, false}, {9, false}, {11, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nombre);
    PubliController::tiempo_ultimo_inter = 0;
    publi().indice_tiempos_entre_inters = 0;
    publi().tiempoEntreInterstitials = c.espera;
    publi().tiempos_entre_inters = c.tabla;
    // Takes each case far beyond the times of the one before, so its first request is not held
    // back by them.
    inicio += 100000;
    for (const auto& [segundos, esperado] : c.peticiones)
      EXPECT_EQ(pasa(segundos), esperado) << "at " << segundos << " s";
  }
}

TEST_F(PacingTest, MoreAppsIgnoringTheWaitLeavesTheClockOfOrdinaryInterstitials) {
  PubliController::ubicacionesInters[1].ignorarTiempos = true;
  ASSERT_TRUE(pasa(0));
  game.log().clear();
  ahora = inicio + 10;
  publi().ClickMoreApps(1);
  EXPECT_EQ(admob->llamadas.back(), "inter 1");
  EXPECT_EQ(PubliController::tiempo_ultimo_inter, inicio);
  EXPECT_THAT(game.log().lines(),
              testing::ElementsAre("aaa11: Cargando Inter 1", "aaa Tiempo desde ultimo inter: 10",
                                   "aaa PubliController-142: Obteniendo el controlador para la "
                                   "red: Admob",
                                   "aaa11: Lanzando Inter Admob"));
  // Still measured from the request at 0 s. Had the "more apps" interstitial at 10 s moved the
  // clock, 61 s would be refused as well.
  EXPECT_FALSE(pasa(60));
  EXPECT_TRUE(pasa(61));
  // Without the pacing exemption the ignored placement is paced like any other.
  EXPECT_TRUE(pasa(62, 1));
  // At 62 s the flag let placement 1 through one second after another interstitial; with the flag
  // off, 63 s falls inside the wait.
  PubliController::ubicacionesInters[1].ignorarTiempos = false;
  EXPECT_FALSE(pasa(63, 1));
}

// The one-key waterfall leaves its cursor at 2: one step for Admob and one for finding the end.
// The request at 1 s is dropped by the pacing, yet sets the cursor back to 0.
TEST_F(PacingTest, ADroppedRequestStillRestartsTheWaterfall) {
  admob->sirveInter = false;
  ASSERT_TRUE(pasa(0));
  EXPECT_EQ(PubliController::indicesCascadaInter[0], 2);
  EXPECT_FALSE(pasa(1));
  EXPECT_EQ(PubliController::indicesCascadaInter[0], 0);
}

}  // namespace
}  // namespace frente_test
