#include "video/replay_cam.h"

#include "platform/core/game_object.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "keys/stored_settings.h"
#include "shell/round_video_file.h"

namespace frente {

using engine::PlayerPrefs;

ReplayCam::FrameSize ReplayCam::frameSizeFor(int screenWidth, int screenHeight, int landscape,
                                             int quality) {
  // 64-bit products: a huge screen must not overflow the proportion.
  long long width = screenWidth / 2, height = screenHeight / 2;
  if (landscape == 1) {
    if (height > quality && height > 0) {
      width = width * quality / height;
      height = quality;
    }
  } else if (width > quality && width > 0) {
    height = height * quality / width;
    width = quality;
  }
  if (width % 2) --width;
  if (height % 2) --height;
  return {static_cast<int>(width), static_cast<int>(height)};
}

void ReplayCam::completeRecording(const std::string& path) {
  PlayerPrefs::SetInt(keys::borrar, 1);
  PlayerPrefs::SetString(keys::borrarRuta, path);
  PlayerPrefs::Save();
  ruta = path;
  if (panel) panel->SetActive(true);
  for (engine::GameObject* holder : {panelPlay, panelCompartir}) {
    if (auto* button = holder ? holder->GetComponent<engine::Button>() : nullptr)
      button->interactable = true;
  }
}

void ReplayCam::deleteMarkedVideo() {
  if (PlayerPrefs::GetInt(keys::borrar, 0) != 1) return;
  PlayerPrefs::SetInt(keys::borrar, 0);
  PlayerPrefs::Save();
  deleteRoundVideo(PlayerPrefs::GetString(keys::borrarRuta, "0"));
}

}  // namespace frente
