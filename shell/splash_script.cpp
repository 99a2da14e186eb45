/*
 * Handles the main menu's buttons. Round length, filming and language live in the stored settings:
 * each press writes the new value, saves it and, for the first two, updates the pictures, while
 * Awake() draws them from what was stored before. The other buttons hand over to the scene loader,
 * the ad controller, platform services or callbacks set from outside.
 */
#include "shell/splash_script.h"

#include "ads/publi_controller.h"
#include "keys/screen_names.h"
#include "keys/stored_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/media/address_opener.h"
#include "platform/media/clipboard.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"

namespace frente {

using engine::PlayerPrefs;

namespace {
void show(engine::Image* image, const splashScript::Picture& picture) {
  if (image) image->sprite = picture;
}
}  // namespace

void splashScript::Awake() {
  show(videoImg, keys::RecordVideo.get() != 0 ? videoOn : videoOff);
  showTime(keys::Tiempo.get());
}

// Any other length leaves the four buttons as the layout has them.
void splashScript::showTime(int seconds) {
  if (seconds != 30 && seconds != 60 && seconds != 90 && seconds != 120) return;
  // Exactly one button is drawn as on: with 60, the second gets t60On and the others their off
  // pictures.
  show(tiempoImg30, seconds == 30 ? t30On : t30Off);
  show(tiempoImg60, seconds == 60 ? t60On : t60Off);
  show(tiempoImg90, seconds == 90 ? t90On : t90Off);
  show(tiempoImg120, seconds == 120 ? t120On : t120Off);
}

void splashScript::storeTime(int seconds) {
  keys::Tiempo.set(seconds);
  PlayerPrefs::Save();
  showTime(seconds);
}

void splashScript::sec30pressed() {
  storeTime(30);
}
void splashScript::sec60pressed() {
  storeTime(60);
}
void splashScript::sec90pressed() {
  storeTime(90);
}
void splashScript::sec120pressed() {
  storeTime(120);
}

void splashScript::videoPressed() {
  bool filming = keys::RecordVideo.get() != 0;
  keys::RecordVideo.set(filming ? 0 : 1);
  PlayerPrefs::Save();
  // Uses the value read before the change, hence the swapped pictures.
  show(videoImg, filming ? videoOff : videoOn);
}

void splashScript::changeLanguage() {
  // 1 becomes 0 and any other value becomes 1. Labels are not redrawn here; each
  // LocalizarTextoGeneral needs its ActualizarEstado() called.
  keys::DeviceLanguage.set(keys::DeviceLanguage.get() == 1 ? 0 : 1);
  PlayerPrefs::Save();
}

void splashScript::settingsPressed() {
  // 0 means closed and 1 open; any other value makes the button do nothing.
  if (settingsMostrado != 0 && settingsMostrado != 1) return;
  bool open = settingsMostrado == 0;
  if (panelSettings) panelSettings->SetActive(open);
  // This object is shown exactly when the panel is not.
  if (panelSettingsFondo) panelSettingsFondo->SetActive(!open);
  settingsMostrado = open ? 1 : 0;
}

void splashScript::startPressed() {
  gameObject().world().LoadScene(screens::Categorias);
  PubliController::cargarInter(0);
}

void splashScript::Shareapp() {
  engine::services().clipboard->setText(storePage);
}

void splashScript::policy() {
  // Calling an empty std::function throws, so an unconnected callback is skipped.
  if (mostrarURL) mostrarURL(privacyPolicy);
}

void splashScript::AdSettings() {
  if (mostrarPopupGDPR) mostrarPopupGDPR();
}

void splashScript::rateus() {
  engine::services().openAddress->open(storeLink);
}

void splashScript::moreapps() {
  PubliController::cargarInter(1);
}

}  // namespace frente
