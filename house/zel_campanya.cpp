/*
 * Sorts a campaign's creatives by their tipo once, in the constructor, so that each getter only
 * draws from a ready list. The sorted lists share the same creatives through shared pointers.
 */
#include "house/zel_campanya.h"

#include <stdexcept>

#include "platform/core/random.h"

namespace frente {
namespace {

Recurso alAzar(const std::vector<Recurso>& lista) {
  // An empty list has no index to draw, so the caller gets a null pointer.
  if (lista.empty()) return nullptr;
  return lista[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lista.size())))];
}

}  // namespace

ZelCampanya::ZelCampanya(std::string id_, int id_app_, const std::vector<Recurso>* recursos_)
    : id(std::move(id_)), id_app(id_app_) {
  // Only a null list throws; an empty one makes a campaign whose getters return null.
  if (!recursos_) throw std::invalid_argument("the campaign has no creatives");
  recursos = *recursos_;
  // A creative of any other tipo stays in recursos alone, out of reach of the getters.
  for (const Recurso& r : recursos) {
    if (r->tipo == "Banner") {
      banners.push_back(r);
    } else if (r->tipo == "Interstitial") {
      inters.push_back(r);
    } else if (r->tipo == "Nativo") {
      nativos.push_back(r);
    } else if (r->tipo == "Incentivado") {
      incentivados.push_back(r);
    }
  }
}

Recurso ZelCampanya::getBanner() const {
  return alAzar(banners);
}
Recurso ZelCampanya::getInter() const {
  return alAzar(inters);
}
Recurso ZelCampanya::getNativo() const {
  return alAzar(nativos);
}
Recurso ZelCampanya::getIncentivado() const {
  return alAzar(incentivados);
}

}  // namespace frente
