#pragma once

#include <string>

namespace frente {

// One creative of a house-ad campaign: a page of the maker's, of one ad kind.
struct ZelRecurso {
  ZelRecurso(std::string id_, std::string url_, std::string tipo_, std::string plataforma_)
      : id(std::move(id_)),
        url(std::move(url_)),
        tipo(std::move(tipo_)),
        plataforma(std::move(plataforma_)) {}

  std::string id;
  std::string url;
  // "Banner", "Interstitial", "Nativo" or "Incentivado", compared exactly.
  std::string tipo;
  std::string plataforma;  // carried only
};

}  // namespace frente
