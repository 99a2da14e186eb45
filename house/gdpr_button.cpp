/*
 * Deactivates its own object at start, judging by the country known then.
 */
#include "house/gdpr_button.h"

#include "house/zel_gdpr_popup.h"
#include "platform/core/game_object.h"

namespace frente {

void GDPRButton::Start() {
  if (!ZelGDPRPopup::isEurope()) gameObject().SetActive(false);
}

}  // namespace frente
