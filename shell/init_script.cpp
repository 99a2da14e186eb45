/*
 * Prepares stored settings from the device's properties, asks for permissions and then loads the
 * menu. Each group of settings is saved before the next step, and the screen change comes last so
 * that the menu finds them in place.
 */
#include "shell/init_script.h"

#include "keys/screen_names.h"
#include "keys/stored_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/device/device_info.h"
#include "platform/media/permissions.h"
#include "platform/store/player_prefs.h"
#include "shell/round_video_file.h"

namespace frente {

using engine::PlayerPrefs;

int initScript::qualityClass(int graphicsMB, int cores, int mhz, int systemMB) {
  if (graphicsMB < 1024) return 360;
  // The first matching limit decides, so the order matters: 8 cores at 1500 MHz give 12000 and
  // thus 360, whatever the system memory. The wider type keeps the product from overflowing.
  if (static_cast<long long>(cores) * mhz < 12001) return 360;
  if (systemMB < 3001) return 480;
  if (graphicsMB < 1025) return 480;
  return 540;
}

void initScript::Start() {
  const engine::DeviceInfo& device = *engine::services().device;
  keys::VideoVisto.set(0);
  keys::categorias.set("1");
  PlayerPrefs::Save();

  if (keys::DeviceLanguageAtStartup.get() == -1) {
    keys::DeviceLanguage.set(device.systemLanguage == "Spanish" ? 1 : 0);
    PlayerPrefs::Save();
  }

  engine::Permissions::request(engine::Permission::Microphone);
  engine::Permissions::request(engine::Permission::Camera);

  keys::Landscape.set(device.screenWidth > device.screenHeight ? 1 : 0);
  PlayerPrefs::Save();

  keys::CalidadMaxima.set(qualityClass(device.graphicsMemoryMB, device.processorCount,
                                       device.processorFrequencyMHz, device.systemMemoryMB));
  PlayerPrefs::Save();

  if (keys::borrar.get() == 1) {
    // Cleared and saved before the deletion, so a deletion that fails is not repeated on each
    // launch.
    keys::borrar.set(0);
    PlayerPrefs::Save();
    deleteRoundVideo(keys::borrarRuta.get());
  }

  gameObject().world().LoadScene(screens::Splash);
}

}  // namespace frente
