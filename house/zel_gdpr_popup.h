#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"

namespace engine {
class GameObject;
class Button;
}  // namespace engine

namespace frente {

class ZelControladorRedParent;

// Asks players in the countries of its EU list whether they agree to personalised ads, keeps the
// answer at once, and lists one policy link per ad network. It shows itself once per run while
// no answer is stored; the menu's ad-settings button opens it at any time. It lives for the whole
// run (made on the start-up screen), so its links stay filled on every later menu.
class ZelGDPRPopup : public engine::Component {
 public:
  // The last started popup.
  static ZelGDPRPopup* esta;

  // Set in the layout. The popup panel, hidden until shown. Entry i of contenedorLinks serves
  // adapter i: a button whose first child carries a text label.
  engine::GameObject* panel = nullptr;
  engine::GameObject* contenedorLinks = nullptr;
  engine::GameObject* texto_general = nullptr;
  engine::GameObject* pregunta = nullptr;
  engine::Button* aceptar = nullptr;
  engine::Button* rechazar = nullptr;

  static const std::string paisesUE;
  // Opens a page in the house-ad interstitial view (the house-ad controller's mostrarURL, on its
  // started instance), connected by the layout.
  std::function<void(const std::string& url)> mostrarURL;

  // Whether the device country (the analytics' pais) is in the EU list.
  static bool isEurope();
  // Builds the policy links and shows the popup when due. The mediation controller's start-up
  // calls it once, right after it has initialised the network adapters.
  static void inicializarPopup();

  void mostrarPopupGDPR();
  void clickAceptar();
  void clickRechazar();
  // Opens the adapter's policy page in the house-ad interstitial view.
  void clickPoliticas(const ZelControladorRedParent& cr);

  void Start() override;
  void OnDestroy() override;

 private:
  void responder(int respuesta);
  void ponerTextosEnEspanol();
};

}  // namespace frente
