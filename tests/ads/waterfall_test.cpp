/*
 * Drives PubliController with four fake adapters and checks how a request walks a waterfall such
 * as "Admob-Facebook": the next key is taken, its adapter is looked up and asked, and an adapter
 * that cannot serve calls back for the following key. Each kind of ad keeps a cursor per
 * placement, which the tests read along with the log and the adapters' own call lists. Other tests
 * cover the edges around that walk: indexes out of range, requests before the configuration,
 * broken adapter entries and the events raised for the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ads/ads_fixture.h"

namespace frente_test {
namespace {

using frente::PubliController;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Llamadas = std::vector<std::string>;

// One attempt and all it should leave behind: the networks asked, the closing log line and the
// cursor.
struct Cascada {
  const char* nombre;
  char tipo;  // 'b' banner, 'i' interstitial, 'r' rewarded
  const char* orden;
  std::vector<std::string> fallan;    // networks that cannot serve and call back
  std::vector<std::string> lanzadas;  // the networks reached, in order
  const char* ultima;                 // the last log line of the attempt
  // Counts the keys taken, plus one if the end was reached: stopping at the second network leaves
  // 2, three networks that all call back leave 4.
  int cursor;
};

class WaterfallTest : public AdsTest {
 protected:
  void SetUp() override {
    // This order is also the adapters' position in the controller's list, on which later tests
    // rely: Facebook is redes[1], and entries added afterwards begin at position 4.
    for (const char* key : {"Admob", "Facebook", "Vantor", "Nuestra"}) redes.push_back(&red(key));
  }
  std::vector<RedDePrueba*> redes;
};

TEST_F(WaterfallTest, EachNetworkThatCannotServeHandsOnToTheNext) {
  const Cascada cases[] = {
      {"second network serves",
       'i',
       "Admob-Facebook-Nuestra",
       {"Admob"},
       {"Admob", "Facebook"},
       "aaa11: Lanzando Inter Facebook",
       2},
      {"every network calls back",
       'b',
       "Admob-Facebook-Vantor",
       {"Admob", "Facebook", "Vantor"},
       {"Admob", "Facebook", "Vantor"},
       "La cascada ha terminado sin poder cargar ningún banner",
       4},
      {"a key without an adapter ends the attempt",
       'i',
       "Admob-Otra-Nuestra",
       {"Admob"},
       {"Admob"},
       "No hay controlador para la red Otra",
       2},
      {"keys match in any case",
       'r',
       "FACEBOOK-admob",
       {},
       {"Facebook"},
       "aaa11: Lanzando Incentivado Facebook",
       1},
      {"an empty piece is a key of its own",
       'b',
       "Admob--Nuestra",
       {"Admob"},
       {"Admob"},
       "No hay controlador para la red ",
       2},
      {"rewarded videos fall through too",
       'r',
       "Vantor-Admob",
       {"Vantor"},
       {"Vantor", "Admob"},
       "aaa11: Lanzando Incentivado Admob",
       2},
  };
  // Placement n of every kind has the waterfall of case n.
  publi().ordenPorDefectoBanners.clear();
  // Entries left over from the fixture would shift the numbering, and placement n would run the
  // waterfall of another case.
  publi().ordenPorDefectoInters.clear();
  publi().ordenPorDefectoIncentivados.clear();
  for (const Cascada& c : cases) {
    for (auto* kind : {&publi().ordenPorDefectoBanners, &publi().ordenPorDefectoInters,
                       &publi().ordenPorDefectoIncentivados})
      kind->push_back(c.orden);
  }
  // Together with the ten seconds added per case, this keeps the pacing from dropping an
  // interstitial case.
  publi().tiempoEntreInterstitials = 0;
  arrancar();
  configurar();

  int n = 0;
  for (const Cascada& c : cases) {
    SCOPED_TRACE(c.nombre);
    for (RedDePrueba* r : redes) {
      bool falla = std::find(c.fallan.begin(), c.fallan.end(), r->red) != c.fallan.end();
      // The adapters are shared by all cases, so each flag is set afresh, to true as well as to
      // false.
      r->sirveBanner = r->sirveInter = r->sirveIncentivado = !falla;
      r->llamadas.clear();
    }
    game.log().clear();
    ahora += 10;
    // Points at the cursors of the kind under test; they are read only after the attempt has
    // finished.
    const std::vector<int>* cursores = nullptr;
    std::string llamada;
    switch (c.tipo) {
      case 'b':
        publi().cargarBanner(n);
        cursores = &PubliController::indicesCascadaBanner;
        llamada = "banner ";
        break;
      case 'i':
        PubliController::cargarInter(n);
        cursores = &PubliController::indicesCascadaInter;
        llamada = "inter ";
        break;
      default:
        publi().mostrarIncentivado(n);
        cursores = &PubliController::indicesCascadaIncentivados;
        llamada = "incentivado ";
    }
    std::vector<std::string> lanzadas;
    // The log gives the order across networks, which the separate call lists cannot. The key is
    // the text after the last space: "aaa11: Lanzando Inter Facebook" yields "Facebook".
    for (const std::string& line : lineas("aaa11: Lanzando "))
      lanzadas.push_back(line.substr(line.rfind(' ') + 1));
    EXPECT_THAT(lanzadas, ElementsAreArray(c.lanzadas));
    for (RedDePrueba* r : redes) {
      bool lanzada = std::find(lanzadas.begin(), lanzadas.end(), r->red) != lanzadas.end();
      // Checks the log against the adapters: a launched network got exactly one call, with the
      // right kind and placement, and the others got none.
      EXPECT_EQ(r->llamadas, lanzada ? Llamadas{llamada + std::to_string(n)} : Llamadas{})
          << r->red;
    }
    EXPECT_EQ(game.log().lines().back(), c.ultima);
    EXPECT_EQ((*cursores)[n], c.cursor);
    ++n;
  }
}

// The check comes before anything else is touched. An index past the end and a negative one each
// give a single log line and leave the clock, the table of waits and the adapters as they were.
TEST_F(WaterfallTest, AnIndexThatDoesNotExistChangesNothing) {
  arrancar();
  configurar();
  const int reloj = PubliController::tiempo_ultimo_inter;
  const struct {
    std::function<void()> pedir;
    const char* linea;
  } cases[] = {
      {[] { PubliController::cargarInter(1); },
       "El inter 1 que estás intentando cargar no existe."},
      {[this] { publi().ClickMoreApps(-1); }, "El inter -1 que estás intentando cargar no existe."},
      {[this] { publi().cargarBanner(1); }, "El banner 1 que estás intentando cargar no existe."},
      {[] { PubliController::cargarSiguienteIncentivado(3); },
       "El incentivado 3 que estás intentando cargar no existe."},
  };
  for (const auto& c : cases) {
    game.log().clear();
    c.pedir();
    // An exact match, so a request that went on after its complaint would fail here.
    EXPECT_THAT(game.log().lines(), ElementsAre(c.linea));
  }
  EXPECT_EQ(PubliController::tiempo_ultimo_inter, reloj);
  EXPECT_EQ(publi().indice_tiempos_entre_inters, 0);
  for (RedDePrueba* r : redes) EXPECT_THAT(r->llamadas, ElementsAre("inicializar"));
}

// Until the configuration has been applied no network is known, yet a passed interstitial
// request still restarts the pacing clock.
TEST_F(WaterfallTest, BeforeTheConfigurationNothingShowsButTheClockMoves) {
  // configurar is deliberately not called, so the adapters are listed but not yet initialised.
  arrancar();
  PubliController::cargarInter(0);
  EXPECT_THAT(lineas("aaa PubliController-153: "),
              ElementsAre("aaa PubliController-153: Error obteniendo el controlador para la red: "
                          "the network adapters are not initialised yet"));
  EXPECT_EQ(game.log().lines().back(), "No hay controlador para la red Admob");
  EXPECT_EQ(PubliController::tiempo_ultimo_inter, ahora);
  // The key is taken before its adapter is looked up, so the cursor moves although the lookup
  // fails.
  EXPECT_EQ(PubliController::indicesCascadaInter[0], 1);
  for (RedDePrueba* r : redes) EXPECT_TRUE(r->llamadas.empty());
}

// Initialisation goes through the list entry by entry and logs the ones it cannot start: here a
// null entry and an object that carries no adapter, hence two lines.
TEST_F(WaterfallTest, AnAdapterThatFailsToStartDoesNotStopTheOthers) {
  listar(nullptr);
  listar(&game.world().CreateObject("SinAdaptador"));
  std::vector<size_t> popupTrasAdaptadores;
  // Notes how many calls each adapter had when the popup was opened. Four entries mean one popup,
  // as a second would make eight, and a 1 in each means initialisation was already done.
  publi().inicializarPopup = [&] {
    for (RedDePrueba* r : redes) popupTrasAdaptadores.push_back(r->llamadas.size());
  };
  arrancar();
  configurar();
  EXPECT_EQ(lineas("aaa PubliController-110: ").size(), 2u);
  for (RedDePrueba* r : redes) EXPECT_THAT(r->llamadas, ElementsAre("inicializar"));
  EXPECT_THAT(popupTrasAdaptadores,
              testing::AllOf(testing::SizeIs(redes.size()), testing::Each(1u)))
      << "the consent popup comes once, after them";
  // The empty entries come after the four adapters: a key none of those matches reaches them.
  PubliController::getControladorRed("Otra");
  // The lookup goes by position and ends at the first entry without an adapter: positions 0 to 3
  // do not match, and 4 is the null entry.
  EXPECT_EQ(game.log().lines().back(),
            "aaa PubliController-153: Error obteniendo el controlador para la red: no network "
            "adapter at position 4");
}

// Errors are caught per adapter, so a failing one costs a log line and the loop goes on to the
// next.
TEST_F(WaterfallTest, RewardedPreloadReachesEveryAdapterDespiteFailures) {
  // Facebook, the second in the list, so two more adapters come after the failure.
  redes[1]->fallaAlCargar = true;
  arrancar();
  publi().cargarIncentivado();
  EXPECT_EQ(lineas("aaa PubliController-91: ").size(), 4u);  // not initialised yet
  game.log().clear();
  configurar();
  publi().cargarIncentivado();
  EXPECT_THAT(lineas("aaa PubliController-91: "),
              ElementsAre("aaa PubliController-91: Error en Controladores Redes, no se puede "
                          "cargar el Incentivado. no video today"));
  // A single preload each: the call made before the configuration did not get as far as the
  // adapters. The failing one is included because it notes the call before it fails.
  for (RedDePrueba* r : redes) EXPECT_THAT(r->llamadas, ElementsAre("inicializar", "preload"));
}

// The adapters report through these four methods, and each passes the network's key on to the
// subscribers of its own event.
TEST_F(WaterfallTest, NoticesRaiseTheEventsWithTheNetworkKey) {
  arrancar();
  std::vector<std::string> vistos;
  auto anotar = [&](const char* evento) {
    return [&vistos, evento](PubliController* sender, const auto& args) {
      EXPECT_EQ(sender, PubliController::publiController);
      vistos.push_back(std::string(evento) + " " + args.getRed());
    };
  };
  auto a = publi().OnInterstitialOpened.subscribe(anotar("abierto"));
  auto b = publi().OnInterstitialClosed.subscribe(anotar("cerrado"));
  auto c = publi().OnIncentivadoCargado.subscribe(anotar("cargado"));
  auto d = publi().DarRecompensaIncentivado.subscribe(anotar("recompensa"));
  // A failing interstitial subscriber does not reach the network that raised the notice.
  auto e = publi().OnInterstitialOpened.subscribe(
      [](PubliController*, const frente::InterstitialEventArgs&) {
        // Thrown while the first notice below is being delivered. That call has to return
        // normally, or the three after it would not run.
        throw std::runtime_error("x");
      });
  publi().InterstitialOpened("Admob");
  publi().InterstitialCerrado("Vantor");
  publi().IncentivadoCargado("Facebook");
  publi().RecompensaIncentivado("Nuestra");
  EXPECT_THAT(vistos, ElementsAre("abierto Admob", "cerrado Vantor", "cargado Facebook",
                                  "recompensa Nuestra"));
  // The whole log: closing an interstitial writes no line, and neither does the exception of the
  // failing subscriber.
  EXPECT_THAT(game.log().lines(),
              ElementsAre("aaa PubliController-94: Interstitial Abierto: Admob",
                          "aaa PubliController-98: Incentivado Cargado: Facebook",
                          "aaa PubliController-88: Dar recompensa: Nuestra"));
  EXPECT_EQ(frente::InterstitialEventArgs().getRed(), "Unknown");
}

}  // namespace
}  // namespace frente_test
