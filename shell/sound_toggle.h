#pragma once

#include <memory>

#include "platform/core/component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace frente {

// The sound switch of the settings panel: turns the game's sounds on and off ("SoundOn") and
// shows which it is.
class SoundToggle : public engine::Component {
 public:
  engine::Image* icon = nullptr;
  std::shared_ptr<engine::Sprite> soundOn, soundOff;

  void Awake() override;
  void toggleSound();

 private:
  void show();
};

}  // namespace frente
