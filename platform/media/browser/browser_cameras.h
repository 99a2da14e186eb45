#pragma once

#include <map>
#include <string>

#include "platform/media/cameras.h"
#include "platform/media/microphones.h"

namespace engine {

// The browser's cameras (app/browser/media.js): asked for when a filmed round is on its way,
// listed once the player has let the page use them; none before the answer or after a refusal.
class BrowserCameras final : public Cameras {
 public:
  void prepare() override;
  std::vector<CameraDevice> devices() override;
  std::shared_ptr<CameraTexture> open(const std::string& name, int requestedWidth,
                                      int requestedHeight) override;

 private:
  std::map<std::string, std::string> ids_;  // name -> the browser's device id
};

// The microphone the player let the page use with the camera; the page's film records it
// itself, so no sample reaches the game.
class BrowserMicrophones final : public Microphones {
 public:
  std::vector<std::shared_ptr<AudioDevice>> devices() override;
};

// Writes what the page's media side has to say into the game's log.
void logBrowserMedia();
// The player has not answered the page's question for the camera yet, or a camera just started
// has no picture yet. A scenario, whose frames run ahead of the wall clock, waits for them as a
// player's round would have.
bool browserMediaWaiting();

}  // namespace engine
