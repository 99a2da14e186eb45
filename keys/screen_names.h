#pragma once

// The screens, by the name under which they are loaded.
namespace frente::screens {

inline constexpr const char* Splash = "0_Splash";
inline constexpr const char* Categorias = "Categorias";
inline constexpr const char* EscenaJuego = "EscenaJuego";
inline constexpr const char* CrearLista = "CrearLista";

}  // namespace frente::screens
