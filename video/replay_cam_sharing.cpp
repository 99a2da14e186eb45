#include "ads/publi_controller.h"
#include "keys/stored_settings.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/media/gallery.h"
#include "platform/media/movie_player.h"
#include "platform/media/share_sheet.h"
#include "platform/store/player_prefs.h"
#include "shell/saturating.h"
#include "shell/toast_message.h"
#include "video/replay_cam.h"

// What the players do with the finished film: replay, keep and share it, and leave it behind.
namespace frente {

void ReplayCam::Preview() {
  engine::services().moviePlayer->play(ruta, engine::Color::black(), engine::MovieControls::Full,
                                       engine::MovieScaling::AspectFit);
}

void ReplayCam::Guardar() {
  // The gallery copies: the file at ruta stays for the replay and the share.
  engine::services().gallery->save(ruta, "");
}

void ReplayCam::Compartir() {
  int ask = keys::NumToAsk.get();
  int n = plusOne(keys::NumTimesShared.get());
  if (n < ask || keys::IsRated.get() == 1) {
    keys::NumTimesShared.set(n);
    engine::PlayerPrefs::Save();
  } else {
    keys::NumTimesShared.set(0);
    keys::NumToAsk.set(ask < 3 ? ask + 2 : 2);
    engine::PlayerPrefs::Save();
    if (rateUsPanel) rateUsPanel->SetActive(true);
  }
  engine::services().shareSheet->share(ruta, [here = here_, toast = aviso] {
    if (*here && toast)
      toast->showToast(keys::DeviceLanguage.get() == 1 ? "Ninguna app puede compartir el vídeo aquí"
                                                       : "No app can share the video here");
  });
  PubliController::cargarInter(0);
}

void ReplayCam::AtrasPulsado() {
  deleteMarkedVideo();
}

void ReplayCam::OnReplay(const std::string& path) {
  engine::Log::write("Saved recording to: " + path);
  completeRecording(path);
}

}  // namespace frente
