#pragma once

#include <string>

namespace frente {

// Where the menu reaches the house-ad layer: the house-ad controller's full-screen web view
// (ZelNuestraController.esta->mostrarURL) and the consent popup
// (ZelGDPRPopup.esta->mostrarPopupGDPR). Each does nothing while its instance does not exist.
void showHousePage(const std::string& url);
void showConsentPopup();

}  // namespace frente
