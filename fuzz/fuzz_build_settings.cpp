// The build settings of --config: any document is either settings inside their ranges or one
// message, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "app/build_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto result =
      frente::parseBuildSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  if (auto* settings = std::get_if<frente::BuildSettings>(&result)) {
    if (!(settings->httpTimeoutSeconds >= 1 && settings->httpTimeoutSeconds <= 86400)) std::abort();
    if (settings->ads.publi.ordenPorDefectoInters.size() < 2) std::abort();
  } else if (std::get<std::string>(result).empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
