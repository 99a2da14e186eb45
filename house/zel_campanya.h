#pragma once

#include <memory>
#include <string>
#include <vector>

#include "house/zel_recurso.h"

namespace frente {

using Recurso = std::shared_ptr<const ZelRecurso>;

// A house-ad campaign: its creatives, and the same creatives sorted by ad kind. Never changed
// once made.
class ZelCampanya {
 public:
  // Throws std::invalid_argument when there are no creatives to sort.
  ZelCampanya(std::string id, int id_app, const std::vector<Recurso>* recursos);

  std::string id;
  int id_app;  // the advertised app at the maker's server; -1 when the reply gave none
  std::vector<Recurso> recursos;
  std::vector<Recurso> banners;
  std::vector<Recurso> inters;
  std::vector<Recurso> nativos;
  std::vector<Recurso> incentivados;

  // A creative of the kind picked at random, or none.
  Recurso getBanner() const;
  Recurso getInter() const;
  Recurso getNativo() const;
  Recurso getIncentivado() const;
};

}  // namespace frente
