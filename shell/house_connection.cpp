#include "shell/house_connection.h"

namespace frente {

// The house-ad controller and the consent popup plug in here: call their instance when it
// exists, and do nothing otherwise.
void showHousePage(const std::string&) {}

void showConsentPopup() {}

}  // namespace frente
