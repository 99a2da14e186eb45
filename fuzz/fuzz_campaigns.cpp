// The house-ad campaign reader on any bytes: nothing may crash, and every campaign it makes
// sorts each of its creatives into at most one list of its own kind.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "house/zel_nuestra_controller.h"
#include "platform/net/json_reader.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

void checkKind(const std::vector<frente::Recurso>& list, std::string_view tipo) {
  for (const frente::Recurso& recurso : list) check(recurso && recurso->tipo == tipo);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto campanyas =
        frente::ZelNuestraController::GetCampanyasFromJson(engine::JsonNode::parse(text));
    if (!campanyas) return 0;
    for (const auto& campanya : *campanyas) {
      if (!campanya) continue;
      checkKind(campanya->banners, "Banner");
      checkKind(campanya->inters, "Interstitial");
      checkKind(campanya->nativos, "Nativo");
      checkKind(campanya->incentivados, "Incentivado");
      check(campanya->banners.size() + campanya->inters.size() + campanya->nativos.size() +
                campanya->incentivados.size() <=
            campanya->recursos.size());
    }
  } catch (const std::exception&) {
    // A reply that is not JSON is the reader's to refuse.
  }
  return 0;
}
