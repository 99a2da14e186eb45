#pragma once

// Stored-settings keys, written once so a typo cannot split a setting in two.
namespace frente::keys {

inline constexpr const char* DeviceLanguage = "DeviceLanguage";
inline constexpr const char* Tiempo = "Tiempo";
inline constexpr const char* RecordVideo = "RecordVideo";
inline constexpr const char* Landscape = "Landscape";
inline constexpr const char* CalidadMaxima = "CalidadMaxima";
inline constexpr const char* borrar = "borrar";
inline constexpr const char* borrarRuta = "borrarRuta";
inline constexpr const char* NumTimesShared = "NumTimesShared";
inline constexpr const char* NumToAsk = "NumToAsk";
inline constexpr const char* IsRated = "IsRated";
inline constexpr const char* RateToSend = "RateToSend";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* VideoVisto = "VideoVisto";
inline constexpr const char* categorias = "categorias";
inline constexpr const char* GDPR_Aceptado = "GDPR_Aceptado";
inline constexpr const char* registrada = "registrada";

}  // namespace frente::keys
