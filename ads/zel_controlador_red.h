#pragma once

#include <string>

#include "platform/core/component.h"

namespace frente {

class PubliController;

// What the mediation controller asks of every ad network. `indice` is a placement index of the
// kind the operation names.
class ZelControladorRed {
 public:
  virtual ~ZelControladorRed() = default;
  virtual void inicializar(PubliController* iac) = 0;
  virtual void mostrarBanner(int indice) = 0;
  virtual void ocultarBanner() = 0;
  virtual void mostrarInterstitial(int indice) = 0;
  virtual void cargarIncentivado() = 0;
  virtual bool isIncentivadoListo(int indice) = 0;
  virtual void mostrarIncentivado(int indice) = 0;
};

// The component every network adapter derives from. The controller finds an adapter by its
// network key `red`, compared without regard to case; the consent popup shows the public name
// next to the policy link.
class ZelControladorRedParent : public engine::Component, public ZelControladorRed {
 public:
  const std::string& getRed() const { return red; }

  std::string red = "unknown";
  std::string nombrePublico = "unknown";
  std::string linkPoliticas = "unknown";
};

}  // namespace frente
