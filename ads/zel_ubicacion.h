#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace frente {

// A waterfall: network keys in the order they are tried. Shared, never copied: the controller's
// order table and the placement hold the same one. Null means no networks at all.
using Orden = std::shared_ptr<const std::vector<std::string>>;

// One ad slot of one kind.
class ZelUbicacion {
 public:
  ZelUbicacion(std::optional<std::string> id, std::optional<std::string> tipo, int w, int h,
               Orden orden, std::string descripcion, bool ignorarTiempos);

  // The placement index within its kind: the last "-"-separated piece of the id minus 1;
  // -1 when there is no usable number.
  int getIndiceUbicacion() const;

  std::optional<std::string> id;  // none when the server sent null
  // "banner", "interstitial", "incentivado" or "nativo" in any case; none when sent as null.
  std::optional<std::string> tipo;
  int width = 0;
  int heigth = 0;
  Orden orden;
  std::string descripcion;
  bool ignorarTiempos = false;
};

}  // namespace frente
