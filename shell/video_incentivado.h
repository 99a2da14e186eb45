#pragma once

#include "platform/core/component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace frente {

// The rewarded-video offer on the category screen: its watch button shows a video, and each
// reward allows one more category at once for the rest of the run.
class videoIncentivado : public engine::Component {
 public:
  engine::GameObject* panelVideoRewarded = nullptr;   // shown once a reward is granted
  engine::GameObject* panelVideoRewarded2 = nullptr;  // the offer, hidden then
  engine::Button* botonVideo = nullptr;               // the watch button

  // The watch button. Shows nothing until the ad layer serves rewarded videos.
  void VerVideo();
};

}  // namespace frente
