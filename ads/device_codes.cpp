#include "ads/device_codes.h"

#include <exception>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/unicode_case.h"

namespace frente {
namespace {

// Characters, not bytes: a name such as "русский" keeps its first two letters whole.
size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::string twoCharacters(const std::string& value) {
  size_t end = 0;
  int characters = 0;
  while (characters < 2 && end < value.size()) {
    end += utf8Length(static_cast<unsigned char>(value[end]));
    ++characters;
  }
  if (characters < 2 || end > value.size()) return "00";
  return value.substr(0, end);
}

std::string codigo(const std::function<std::string()>& leer, std::string_view aviso,
                   bool aMayusculas) {
  std::string value;
  try {
    value = leer();
  } catch (const std::exception& e) {
    engine::Log::error(std::string(aviso) + e.what());
    return "00";
  }
  std::string code = twoCharacters(value);
  // A device may name its language in any script: "Ελληνικά" gives "ελ".
  return aMayusculas ? engine::upperCase(code) : engine::lowerCase(code);
}

}  // namespace

std::string codigoPais(const std::function<std::string()>& leerPais) {
  return codigo(leerPais, "aaa: 1654781", true);
}

std::string codigoIdioma(const std::function<std::string()>& leerIdioma) {
  return codigo(leerIdioma, "aaa: 1654782", false);
}

}  // namespace frente
