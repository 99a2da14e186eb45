#pragma once

#include <functional>
#include <string>

namespace frente {

// The two-character codes the ad side keeps for the device. Each reads one value from the
// device; when that fails the failure is logged and the code is "00". A longer value is cut to
// its first two characters, a shorter one becomes "00".

// The country, upper-cased: "ES".
std::string codigoPais(const std::function<std::string()>& leerPais);
// The first two letters of the language's own name, lower-cased: "es" for español, "de" for
// Deutsch.
std::string codigoIdioma(const std::function<std::string()>& leerIdioma);

}  // namespace frente
