/*
 * Builds the surroundings of an ad test and the fake network it watches. The constructor installs
 * the test's clock and creates the controller, red() adds fakes to a list, and arrancar() gives
 * that list to the controller and runs the frame that starts it. A fake added after arrancar() is
 * therefore not in the list the controller was given.
 */
#include "tests/ads/ads_fixture.h"

#include <stdexcept>

#include "platform/core/clock.h"
#include "platform/core/world.h"

namespace frente_test {

using frente::PubliController;

void RedDePrueba::mostrarBanner(int i) {
  llamadas.push_back("banner " + std::to_string(i));
  // This re-enters the controller before the method returns, so the record is made first and
  // llamadas keeps the order of the requests.
  if (!sirveBanner) PubliController::publiController->cargarSiguienteBanner(i);
}

void RedDePrueba::ocultarBanner() {
  llamadas.push_back("ocultar");
  // The call is already recorded when this throws, so a test can still see the attempt.
  if (fallaAlOcultar) throw std::runtime_error("cannot hide");
}

void RedDePrueba::mostrarInterstitial(int i) {
  llamadas.push_back("inter " + std::to_string(i));
  if (!sirveInter) PubliController::cargarSiguienteInter(i);
}

void RedDePrueba::cargarIncentivado() {
  llamadas.push_back("preload");
  if (fallaAlCargar) throw std::runtime_error("no video today");
}

void RedDePrueba::mostrarIncentivado(int i) {
  llamadas.push_back("incentivado " + std::to_string(i));
  if (!sirveIncentivado) PubliController::cargarSiguienteIncentivado(i);
}

AdsTest::AdsTest() {
  // The lambda reads ahora on each call, so a test moves time on by changing that field.
  engine::WallClock::setSource([this] { return ahora; });
  publi_ = &game.world().CreateObject("PubliController").AddComponent<PubliController>();
  // The tests' own small layout rather than the build's: one placement of each kind, walking
  // from AdMob to the house ads, and screen lists of their own.
  for (auto* orden : {&publi_->ordenPorDefectoBanners, &publi_->ordenPorDefectoInters,
                      &publi_->ordenPorDefectoIncentivados, &publi_->ordenPorDefectoNativos})
    *orden = {"Admob-Nuestra"};
  publi_->escenasConBanners = "Main,Scene2";
  publi_->escenasSinInters = "Splash,Juego";
}

RedDePrueba& AdsTest::red(const std::string& key) {
  engine::GameObject& objeto = game.world().CreateObject("Red" + key);
  // Like the real adapters, they live for the whole run.
  game.world().DontDestroyOnLoad(objeto);
  objetos_.push_back(&objeto);
  return objeto.AddComponent<RedDePrueba>(key);
}

void AdsTest::arrancar() {
  publi_->controladoresRedes = objetos_;
  game.frame();
  // Drops the start-up lines, so tests count just what they cause.
  game.log().clear();
}

std::vector<std::string> AdsTest::lineas(std::string_view prefix) {
  std::vector<std::string> found;
  for (const std::string& line : game.log().lines())
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

}  // namespace frente_test
