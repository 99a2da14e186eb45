/*
 * Stores the description of one ad placement and derives its zero-based index from the number that
 * ends its id.
 */
#include "ads/zel_ubicacion.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace frente {

ZelUbicacion::ZelUbicacion(std::optional<std::string> id_, std::optional<std::string> tipo_, int w,
                           int h, Orden orden_, std::string descripcion_, bool ignorarTiempos_)
    : id(std::move(id_)),
      tipo(std::move(tipo_)),
      width(w),
      heigth(h),
      orden(std::move(orden_)),
      descripcion(std::move(descripcion_)),
      ignorarTiempos(ignorarTiempos_) {}

// Returns -1 for an id without a usable number. "Banner-2" gives 1 and "Banner- 3 " gives 2, while
// "Banner-2a" is refused because the whole piece must be digits; "Banner-0" also ends up as -1.
int ZelUbicacion::getIndiceUbicacion() const {
  if (!id) return -1;
  std::string_view piece(*id);
  piece = piece.substr(piece.rfind('-') + 1);  // npos + 1 == 0: the whole id
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  size_t first = piece.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return -1;
  piece = piece.substr(first, piece.find_last_not_of(kSpace) - first + 1);
  // std::from_chars does not accept a leading "+". A lone "+" leaves an empty piece, which then
  // fails to parse.
  if (piece.front() == '+') piece.remove_prefix(1);
  int32_t number = 0;
  auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
  // No minus sign can reach here ("-" separates the pieces), so number - 1 cannot overflow.
  if (error != std::errc() || end != piece.data() + piece.size()) return -1;
  return number - 1;
}

}  // namespace frente
