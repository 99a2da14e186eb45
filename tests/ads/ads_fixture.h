#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_settings.h"
#include "ads/publi_controller.h"
#include "screens/ad_networks.h"
#include "tests/support/game_fixture.h"

namespace frente_test {

// A network adapter under the test's control. It records every call ("inter 0", "banner 1",
// "incentivado 0", "ocultar", "preload", "inicializar"); for a kind it cannot serve it calls the
// controller back, as a real network with nothing loaded does.
class RedDePrueba : public frente::ZelControladorRedParent {
 public:
  explicit RedDePrueba(std::string key) { red = std::move(key); }

  bool sirveBanner = true;
  bool sirveInter = true;
  bool sirveIncentivado = true;
  bool fallaAlOcultar = false;
  bool fallaAlCargar = false;
  std::vector<std::string> llamadas;

  void inicializar(frente::PubliController*) override { llamadas.push_back("inicializar"); }
  void mostrarBanner(int i) override;
  void ocultarBanner() override;
  void mostrarInterstitial(int i) override;
  void cargarIncentivado() override;
  bool isIncentivadoListo(int) override { return sirveIncentivado; }
  void mostrarIncentivado(int i) override;
};

// A game run with the mediation controller on an object of its own, network adapters on
// others, a wall clock the test sets, and the real screens and simulated networks around them.
class AdsTest : public testing::Test {
 protected:
  AdsTest();

  // A fake adapter for `key` on a new object, listed for the controller in creation order.
  RedDePrueba& red(const std::string& key);
  // Lists an object carrying a real adapter (or nothing) for the controller.
  void listar(engine::GameObject* objeto) { objetos_.push_back(objeto); }
  // A real network adapter, built as the start-up screen builds it, listed for the controller.
  template <class Adaptador>
  Adaptador& adaptador(std::string_view nombre) {
    engine::GameObject* objeto =
        frente::crearObjetoAdaptador(game.world(), nombre, frente::AdSettings::current());
    listar(objeto);
    return *objeto->GetComponent<Adaptador>();
  }

  // The controller, not yet started: set its layout values, then call arrancar().
  frente::PubliController& publi() { return *publi_; }
  // One frame: the controller starts (defaults, configuration request, screen loads).
  void arrancar();
  // As when the configuration has been applied: the listed adapters are initialised.
  void configurar() { publi_->inicializarControladoresRedes(); }

  // Lines logged since the last clear(); lines starting with `prefix`.
  std::vector<std::string> lineas(std::string_view prefix = "");
  bool logged(std::string_view line) { return game.log().count(line) > 0; }

  GameFixture game;
  int64_t ahora = 1'700'000'000;

 private:
  frente::PubliController* publi_ = nullptr;
  std::vector<engine::GameObject*> objetos_;
};

}  // namespace frente_test
