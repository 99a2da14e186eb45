// The ad server's answer applied to the mediation controller. Whatever the answer, it is applied
// or refused without a crash, the number of placements of each kind never changes, and once it
// is applied every placement's waterfall is the one in the order table.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "ads/publi_controller.h"
#include "platform/core/world.h"

namespace {

using frente::PubliController;

void check(bool holds) {
  if (!holds) std::abort();
}

PubliController& controller() {
  static engine::World world({540, 1170});
  static PubliController& publi = []() -> PubliController& {
    auto& p = world.CreateObject("PubliController").AddComponent<PubliController>();
    p.ordenPorDefectoBanners = {"Admob-Nuestra", "Facebook"};
    p.ordenPorDefectoInters = {"Admob-Nuestra", "Nuestra", "Vantor"};
    p.ordenPorDefectoIncentivados = {"Vantor-Admob"};
    p.ordenPorDefectoNativos = {"Admob"};
    return p;
  }();
  return publi;
}

void sameTables(const std::vector<frente::Orden>& ordenes,
                const std::vector<frente::ZelUbicacion>& ubicaciones, size_t count, bool applied) {
  check(ordenes.size() == count && ubicaciones.size() == count);
  if (!applied) return;
  for (size_t i = 0; i < count; ++i) check(ordenes[i] == ubicaciones[i].orden);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PubliController& publi = controller();
  publi.inicializarVariablesPorDefecto();
  bool applied = false;
  try {
    publi.aplicarDatosApp(std::string_view(reinterpret_cast<const char*>(data), size));
    applied = true;
  } catch (const std::exception&) {
  }
  sameTables(publi.ordenBanners, PubliController::ubicacionesBanners, 2, applied);
  sameTables(publi.ordenInters, PubliController::ubicacionesInters, 3, applied);
  sameTables(publi.ordenIncentivados, PubliController::ubicacionesIncentivados, 1, applied);
  sameTables(publi.ordenNativos, PubliController::ubicacionesNativos, 1, applied);
  return 0;
}
