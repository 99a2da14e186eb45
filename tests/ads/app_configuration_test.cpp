/*
 * Checks how the controller takes in a configuration answer, including what stays applied when the
 * answer is refused halfway. A table of cases runs against one controller: antes() resets it and
 * plants markers, aplicarDatosApp() reads the text, and the case's own check looks at the result.
 * The cases show the order of reading: the wait, the wait table, the categories and then the
 * placements, so a failure leaves the earlier steps in force. A last test follows an applied
 * waterfall through to a banner request.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ads/ads_fixture.h"

namespace frente_test {
namespace {

using frente::PubliController;
using testing::ElementsAre;
using Claves = std::vector<std::string>;

// Gives a missing waterfall a visible value, so a check can compare it without dereferencing null
// and a failure prints something readable.
Claves claves(const frente::Orden& orden) {
  return orden ? *orden : Claves{"(none)"};
}

// A document with the three required keys; `ubicaciones` and `mas` fill it in.
std::string documento(const std::string& ubicaciones, const std::string& mas = "") {
  // `mas` lands directly after the placements, inside the object, so it has to begin with its own
  // comma.
  return R"([{"tiempo_entre_inters": [0], "categories": ["party"], "ubicaciones": )" + ubicaciones +
         mas + "}]";
}

// Unlike in documento(), `mas` comes after a comma already written here. Passing it replaces the
// default waterfall, so a caller that still wants "orden_redes" must include it.
std::string placement(const std::string& id, const std::string& tipo,
                      const std::string& mas = R"("orden_redes": ["Vantor"])") {
  return R"({"id_ubicacion": ")" + id + R"(", "nombre_ubicacion": ")" + tipo + "\", " + mas + "}";
}

class AppConfigurationTest : public AdsTest {
 protected:
  void SetUp() override {
    // Two placements of each kind: ids ending in -1 and -2 select indexes 0 and 1, and -3 lies
    // beyond the table.
    publi().ordenPorDefectoBanners = {"Admob-Nuestra", "Admob-Nuestra"};
    publi().ordenPorDefectoInters = {"Admob-Nuestra", "Nuestra"};
    arrancar();
  }

  // The controller as it is before an answer arrives, with markers in what the answer sets.
  void antes() {
    // The defaults come first so that they cannot overwrite the markers. A marker found later,
    // such as the wait of -1, shows that the reader stopped before that step.
    publi().inicializarVariablesPorDefecto();
    publi().tiempoEntreInterstitials = -1;
    publi().tiempos_entre_inters = std::vector<int>{-1};
    publi().categories = std::vector<std::string>{"earlier"};
  }

  // True while the placement is still the built-in one, known by its id. It dereferences the id,
  // which therefore must not be null.
  bool integrada(const frente::ZelUbicacion& u) { return u.id->rfind("PorDefecto-", 0) == 0; }
};

struct Caso {
  const char* nombre;
  std::string cuerpo;
  bool falla;
  // Runs after refused answers too, to see what they left behind; null when the refusal itself is
  // all there is to check.
  std::function<void(PubliController&)> comprobar;
};

TEST_F(AppConfigurationTest, AnswersApplyStepByStep) {
  // References, so the checks see the tables as they are after the answer and not as they were
  // when the cases were built.
  auto& P = PubliController::ubicacionesBanners;
  auto& I = PubliController::ubicacionesInters;
  const Caso cases[] = {
      {"a full document",
       R"([{"id": 3, "nombre": "Frente", "tiempo_entre_inter": 45, "tiempo_entre_inters": [0, 30],
            "categories": ["party"],
            "ubicaciones": [{"id_ubicacion": "Frente-Interstitial-720x1080px-2",
                             "nombre_ubicacion": "Interstitial",
                             "resolucion_ubicacion": "720 x 1080 px",
                             "orden_redes": ["Facebook", "Admob"], "descripcion": "More apps",
                             "ignorarTiempos": true}]}])",
       false,
       [&](PubliController& p) {
         EXPECT_EQ(p.tiempoEntreInterstitials, 45);
         EXPECT_EQ(p.tiempos_entre_inters, (std::vector<int>{0, 30}));
         EXPECT_EQ(p.categories, (std::vector<std::string>{"party"}));
         // The id ends in -2, so the answer replaces index 1. Index 0 keeps its default,
         // "Admob-Nuestra" split into its two networks.
         EXPECT_EQ(claves(p.ordenInters[1]), (Claves{"Facebook", "Admob"}));
         EXPECT_EQ(p.ordenInters[1], I[1].orden);  // one array, not two copies
         // The resolution was written "720 x 1080 px": the spaces around the numbers do not
         // matter.
         EXPECT_EQ(I[1].width, 720);
         EXPECT_EQ(I[1].heigth, 1080);
         EXPECT_TRUE(I[1].ignorarTiempos);
         EXPECT_EQ(I[1].descripcion, "More apps");
         EXPECT_TRUE(integrada(I[0]));
         EXPECT_EQ(claves(p.ordenInters[0]), (Claves{"Admob", "Nuestra"}));
         EXPECT_TRUE(integrada(P[0]) && integrada(P[1]));
       }},
      {"the same object without the brackets", R"({"tiempo_entre_inters": [0], "categories":
        ["a"], "ubicaciones": [{"id_ubicacion": "x-1", "nombre_ubicacion": "banner", "orden_redes":
        ["Vantor"]}]})",
       true, [&](PubliController& p) { EXPECT_EQ(p.tiempoEntreInterstitials, -1); }},
      {"booleans, numbers and texts by their rules",
       documento("[" +
                     placement("x-1", "interstitial",
                               R"("orden_redes": ["Vantor"], "ignorarTiempos": 0)") +
                     ", " +
                     placement("x-2", "INTERSTITIAL",
                               R"("orden_redes": [7, true], "ignorarTiempos": "False")") +
                     "]",
                 R"(, "tiempo_entre_inter": "90")"),
       false,
       [&](PubliController& p) {
         // The text "90" is accepted as a number.
         EXPECT_EQ(p.tiempoEntreInterstitials, 90);
         // A number counts as true even when it is 0, while the text "False" in the second
         // placement is read as false.
         EXPECT_TRUE(I[0].ignorarTiempos);
         EXPECT_FALSE(I[1].ignorarTiempos);
         // Waterfall entries that are not texts are turned into text: 7 becomes "7" and true
         // becomes "true".
         EXPECT_EQ(claves(I[1].orden), (Claves{"7", "true"}));
         EXPECT_EQ(I[0].width, 0);  // absent resolution: 0x0px
       }},
      {"a wait that is no number, and empty lists",
       R"([{"tiempo_entre_inter": "soon", "tiempo_entre_inters": [0], "categories": [""],
            "ubicaciones": [)" +
           placement("x-1", "Banner", R"("orden_redes": [""])") + "]}]",
       false,
       [&](PubliController& p) {
         // Unreadable text gives 0, unlike an absent wait, which gives 60.
         EXPECT_EQ(p.tiempoEntreInterstitials, 0);
         // The table held a single 0 and ends up as no table at all; a single 5, in a later case,
         // is kept.
         EXPECT_FALSE(p.tiempos_entre_inters);
         EXPECT_FALSE(p.categories);
         EXPECT_FALSE(p.ordenBanners[0]);
         EXPECT_FALSE(P[0].orden);
       }},
      {"null lists are none, an absent wait is 60",
       R"([{"tiempo_entre_inters": null, "categories": null, "ubicaciones": [)" +
           placement("x-2", "banner", R"("orden_redes": null)") + "]}]",
       false,
       [&](PubliController& p) {
         EXPECT_EQ(p.tiempoEntreInterstitials, 60);
         EXPECT_FALSE(p.tiempos_entre_inters);
         EXPECT_FALSE(p.categories);
         EXPECT_FALSE(P[1].orden);
       }},
      {"placements as an object's values, in document order; the later one wins",
       documento("{\"z\": " + placement("a-1", "banner", R"("orden_redes": ["First"])") +
                 ", \"a\": " + placement("b-1", "banner", R"("orden_redes": ["Second"])") + "}"),
       false,
       [&](PubliController& p) {
         // Both ids end in -1 and so claim index 0. Key "z" comes first in the text and "a"
         // second, so b-1 wins; reading the keys in alphabetical order would leave a-1 there.
         EXPECT_EQ(*P[0].id, "b-1");
         EXPECT_EQ(claves(p.ordenBanners[0]), Claves{"Second"});
       }},
      {"an unknown kind is ignored whatever its number",
       documento("[" + placement("x-99", "video") + "]"), false,
       [&](PubliController&) { EXPECT_TRUE(integrada(P[0]) && integrada(I[0])); }},
      {"a number beyond the placements: orders before it stay replaced, placements do not",
       documento("[" + placement("x-1", "banner") + ", " + placement("x-3", "banner") + "]"), true,
       [&](PubliController& p) {
         // x-1 had written its waterfall before x-3 was refused, but the placement table is not
         // replaced until the whole list has been read, so index 0 is still the built-in one.
         EXPECT_EQ(claves(p.ordenBanners[0]), Claves{"Vantor"});
         EXPECT_TRUE(integrada(P[0]));
       }},
      {"a placement without a number", documento("[" + placement("banner", "banner") + "]"), true,
       [&](PubliController& p) { EXPECT_EQ(p.categories, std::vector<std::string>{"party"}); }},
      {"a placement whose kind is null",
       documento(R"([{"id_ubicacion": "x-1", "nombre_ubicacion": null, "orden_redes": []}])"), true,
       nullptr},
      {"a placement without a waterfall",
       documento(R"([{"id_ubicacion": "x-1", "nombre_ubicacion": "banner"}])"), true,
       [&](PubliController& p) { EXPECT_EQ(p.categories, std::vector<std::string>{"party"}); }},
      {"an upper-case X in the resolution",
       documento(
           "[" +
           placement("x-1", "banner", R"("orden_redes": [], "resolucion_ubicacion": "728X90px")") +
           "]"),
       true, nullptr},
      {"a null resolution",
       documento("[" +
                 placement("x-1", "banner", R"("orden_redes": [], "resolucion_ubicacion": null)") +
                 "]"),
       true, nullptr},
      {"no placements at all", documento("[]"), true,
       [&](PubliController&) { EXPECT_TRUE(integrada(P[0])); }},
      {"placements that are no list", documento("7"), true, nullptr},
      {"no wait table", R"([{"categories": [], "ubicaciones": []}])", true,
       [&](PubliController& p) { EXPECT_EQ(p.tiempoEntreInterstitials, 60); }},
      {"no categories", R"([{"tiempo_entre_inters": [5], "ubicaciones": []}])", true,
       [&](PubliController& p) { EXPECT_EQ(p.tiempos_entre_inters, std::vector<int>{5}); }},
      {"no placements key", R"([{"tiempo_entre_inters": [5], "categories": ["a"]}])", true,
       [&](PubliController& p) { EXPECT_EQ(p.categories, std::vector<std::string>{"a"}); }},
      {"a document that is no object", "[[1, 2]]", true,
       [&](PubliController& p) { EXPECT_EQ(p.tiempoEntreInterstitials, 60); }},
      {"an empty answer", "", true, nullptr},
      {"a one-character answer", "x", true, nullptr},
      {"brackets around nothing", "[]", true, nullptr},
  };
  for (const Caso& c : cases) {
    SCOPED_TRACE(c.nombre);
    // The cases share one controller, so without this reset each would start from what the
    // previous one applied.
    antes();
    if (c.falla) {
      EXPECT_ANY_THROW(publi().aplicarDatosApp(c.cuerpo));
    } else {
      EXPECT_NO_THROW(publi().aplicarDatosApp(c.cuerpo));
    }
    if (c.comprobar) c.comprobar(publi());
  }
}

// A placement whose waterfall is none ends every request at once.
TEST_F(AppConfigurationTest, APlacementWithoutWaterfallShowsNothing) {
  // The controller has already started, so red() alone would not reach it; the next line hands it
  // the list directly.
  RedDePrueba& vantor = red("Vantor");
  publi().controladoresRedes = {&vantor.gameObject()};
  publi().aplicarDatosApp(
      documento("[" + placement("x-1", "banner", R"("orden_redes": [""])") + "]"));
  // Needed so that vantor is a working network: the missing waterfall is then what stops the
  // request, not a missing adapter.
  publi().inicializarControladoresRedes();
  game.log().clear();
  publi().cargarBanner(0);
  // The exact log of the request: it is announced and ends at once, with no network tried in
  // between.
  EXPECT_THAT(game.log().lines(),
              ElementsAre("aaa PubliController-290: Cargando Banner 0",
                          "La cascada ha terminado sin poder cargar ningún banner"));
  // Initialised but never asked for a banner.
  EXPECT_THAT(vantor.llamadas, ElementsAre("inicializar"));
}

}  // namespace
}  // namespace frente_test
