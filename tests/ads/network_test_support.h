#pragma once

#include <string>
#include <vector>

#include "platform/sdk/simulated_network.h"
#include "tests/ads/ads_fixture.h"

namespace frente_test {

// A real adapter with its simulated network, answering loads on the next frame unless a test
// says otherwise, and what the controller's four events report.
class NetworkTest : public AdsTest {
 protected:
  explicit NetworkTest(engine::sdk::SimulatedNetwork network) : network_(network) {
    comportamiento.loadDelaySeconds = 0;
    publi().tiempoEntreInterstitials = 0;
  }

  // Records an event as "abierto Admob".
  auto anotar(const char* evento) {
    return [this, evento](frente::PubliController*, const auto& args) {
      eventos.push_back(std::string(evento) + " " + args.getRed());
    };
  }

  // Starts the run and initialises the adapters, as the configuration's arrival does.
  void empezar() {
    engine::sdk::setSimulatedBehaviour(network_, comportamiento);
    arrancar();
    subscriptions_.push_back(publi().OnInterstitialOpened.subscribe(anotar("abierto")));
    subscriptions_.push_back(publi().OnInterstitialClosed.subscribe(anotar("cerrado")));
    subscriptions_.push_back(publi().OnIncentivadoCargado.subscribe(anotar("cargado")));
    subscriptions_.push_back(publi().DarRecompensaIncentivado.subscribe(anotar("recompensa")));
    configurar();
  }
  void cambiar(engine::sdk::SimulatedNetworkBehaviour::Fill fill) {
    comportamiento.fill = fill;
    engine::sdk::setSimulatedBehaviour(network_, comportamiento);
  }
  // An interstitial request of placement 0 that the pacing lets through.
  void pedirInter() {
    ahora += 1;
    frente::PubliController::cargarInter(0);
  }

  engine::sdk::SimulatedNetworkBehaviour comportamiento;
  std::vector<std::string> eventos;  // "abierto Admob", "recompensa Facebook", ...

 private:
  engine::sdk::SimulatedNetwork network_;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace frente_test
