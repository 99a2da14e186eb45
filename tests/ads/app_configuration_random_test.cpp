// Random answers for the configuration reader: it must fail cleanly or apply, never crash, leak
// or break the controller's tables (run under AddressSanitizer by ./scripts/test).
#include <gtest/gtest.h>

#include <exception>
#include <random>
#include <string>

#include "tests/ads/ads_fixture.h"

namespace frente_test {
namespace {

using frente::PubliController;

// Random JSON text, biased towards the keys and values the reader looks for.
class RandomDocument {
 public:
  // A fixed seed repeats the same draws, so a document that breaks the reader comes back on the
  // next run of the same build.
  explicit RandomDocument(uint32_t seed) : random_(seed) {}

  // Past depth 3 the draw is limited to cases 0 to 5, which are scalars, so the recursion ends:
  // starting from depth 0, containers nest at most four deep.
  std::string value(int depth) {
    switch (pick(depth > 3 ? 6 : 9)) {
      case 0:
        return "null";
      case 1:
        return pick(2) ? "true" : "false";
      case 2:
        // Shifts the generator's 0 to 4294967295 down to the full signed 32-bit range, -2147483648
        // to 2147483647.
        return std::to_string(static_cast<int64_t>(random_()) - (int64_t{1} << 31));
      // Draws of 4, 7 and 39 give "4.7e39", a valid JSON number too large for a float or any
      // integer type.
      case 3:
        return std::to_string(pick(5)) + "." + std::to_string(pick(100)) + "e" +
               std::to_string(pick(40));
      case 4:
      case 5:
        return text();
      case 6:
      case 7: {
        std::string array = "[";
        // The counter runs down to 1, and the separator is left out for that last element, so the
        // list stays valid JSON.
        for (int i = pick(5); i > 0; --i) array += value(depth + 1) + (i > 1 ? ", " : "");
        return array + "]";
      }
      default: {
        std::string object = "{";
        // Keys are drawn independently, so one object may hold the same key twice.
        for (int i = pick(7); i > 0; --i)
          object += "\"" + key() + "\": " + value(depth + 1) + (i > 1 ? ", " : "");
        return object + "}";
      }
    }
  }

  // An object with the reader's keys, each left out now and then, holding random values.
  std::string shaped() {
    std::string placements = "[";
    for (int i = pick(6); i > 0; --i) {
      placements += "{";
      for (const char* key : {"id_ubicacion", "nombre_ubicacion", "resolucion_ubicacion",
                              "orden_redes", "descripcion", "ignorarTiempos"}) {
        // pick(8) is 0 about once in eight draws, and then the key is left out.
        if (pick(8)) placements += "\"" + std::string(key) + "\": " + value(2) + ", ";
      }
      // A fixed last member takes up the trailing comma of the loop, and keeps the object valid
      // even if all the keys were skipped.
      placements += "\"x\": 0}" + std::string(i > 1 ? ", " : "");
    }
    placements += "]";
    return "{\"tiempo_entre_inter\": " + value(2) + ", \"tiempo_entre_inters\": " + value(2) +
           ", \"categories\": " + value(2) + ", \"ubicaciones\": " + placements + "}";
  }

  // A whole answer: usually bracketed, sometimes cut or with a byte changed.
  std::string answer() {
    // Half of the documents are shaped, so that many get past the first checks and reach the code
    // that reads placements.
    std::string document = pick(2) ? shaped() : value(0);
    std::string body = pick(4) ? "[" + document + "]" : document;
    // The new length is below the old one, so at least one byte goes and perhaps all of them. That
    // is why the next step tests for empty again before indexing.
    if (!body.empty() && pick(6) == 0) body.resize(pick(static_cast<int>(body.size())));
    if (!body.empty() && pick(6) == 0)
      body[pick(static_cast<int>(body.size()))] = static_cast<char>(random_());
    return body;
  }

 private:
  // Returns 0 to n - 1. The guard avoids a remainder by zero when n is 0.
  int pick(int n) { return n <= 0 ? 0 : static_cast<int>(random_() % static_cast<uint32_t>(n)); }

  std::string key() {
    static const char* const keys[] = {"tiempo_entre_inter",
                                       "tiempo_entre_inters",
                                       "categories",
                                       "ubicaciones",
                                       "id_ubicacion",
                                       "nombre_ubicacion",
                                       "resolucion_ubicacion",
                                       "orden_redes",
                                       "descripcion",
                                       "ignorarTiempos",
                                       "id",
                                       "x"};
    return keys[pick(std::size(keys))];
  }

  std::string text() {
    // These go between quotes unescaped, so each must already be valid inside a JSON string. "x-3"
    // fits the three interstitial placements but not the two banners, and 2147483648 is one more
    // than a 32-bit int holds.
    static const char* const texts[] = {
        "banner", "Interstitial", "INCENTIVADO",  "nativo",  "video", "728x90px", "720 x 1080 px",
        "12X3",   "x-1",          "a-b-2",        "-",       "",      "Admob",    "90",
        "true",   "False",        "x-2147483648", "\\u00e9", "x-3",   "px"};
    return "\"" + std::string(texts[pick(std::size(texts))]) + "\"";
  }

  std::mt19937 random_;
};

class RandomConfigurationTest : public AdsTest {};

TEST_F(RandomConfigurationTest, NeverCrashesAndKeepsThePlacementCounts) {
  red("Admob");
  // Two banner and three interstitial placements, the counts the loop checks after each answer.
  publi().ordenPorDefectoBanners = {"Admob", "Admob"};
  publi().ordenPorDefectoInters = {"Admob", "Nuestra", "Admob"};
  publi().tiempoEntreInterstitials = 0;
  arrancar();
  configurar();
  RandomDocument documents(20240611);
  int applied = 0;
  for (int i = 0; i < 3000; ++i) {
    // Goes back to the defaults, so that an answer is judged without what the one before it left
    // behind.
    publi().inicializarVariablesPorDefecto();
    std::string body = documents.answer();
    try {
      // May throw with part of the answer already applied, so the checks below run after a refusal
      // as well.
      publi().aplicarDatosApp(body);
      ++applied;
    } catch (const std::exception&) {
      // A refused answer is a normal outcome.
    }
    ASSERT_EQ(publi().ordenBanners.size(), 2u) << body;
    ASSERT_EQ(PubliController::ubicacionesBanners.size(), 2u) << body;
    ASSERT_EQ(publi().ordenInters.size(), 3u) << body;
    ASSERT_EQ(PubliController::ubicacionesInters.size(), 3u) << body;
    // Whatever was applied, the placements still serve requests.
    ahora += 1;
    // The last index of each table, which would be out of range if an answer had shortened it.
    publi().cargarBanner(1);
    PubliController::cargarInter(2);
    // Keeps the log from growing over 3000 rounds.
    game.log().clear();
  }
  // Recorded in the test report, not checked: how many documents apply is left to chance.
  RecordProperty("applied", applied);
}

}  // namespace
}  // namespace frente_test
