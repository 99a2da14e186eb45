/*
 * Decides whether a reward tap leads to a video or to a toast, by asking the networks in the
 * placement's order.
 */
#include "shell/rewarded_offer.h"

#include "ads/ascii_case.h"
#include "ads/publi_controller.h"
#include "keys/stored_settings.h"
#include "shell/toast_message.h"

namespace frente {

bool rewardedVideoShowable(int placement) {
  const auto& placements = PubliController::ubicacionesIncentivados;
  // The range is checked before the placement is used as an index, and a placement without an
  // order counts as having no video.
  if (!PubliController::manejadoresRedes || placement < 0 ||
      static_cast<size_t>(placement) >= placements.size() || !placements[placement].orden)
    return false;
  // Names are compared in lower case, so "Admob" matches "admob".
  for (const std::string& key : *placements[placement].orden)
    for (ZelControladorRedParent* network : *PubliController::manejadoresRedes)
      if (network && minusculas(network->red) == minusculas(key) &&
          network->isIncentivadoListo(placement))
        return true;
  return false;
}

void watchRewardedVideo(toastMessage* toast, const std::function<void()>& show) {
  if (rewardedVideoShowable(0)) {
    show();
  } else if (toast) {
    toast->showToast(keys::DeviceLanguage.get() == 1 ? "Ahora no hay vídeo" : "No video right now");
  }
}

}  // namespace frente
