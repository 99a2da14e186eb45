#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/input/swipe_gesture_recognizer.h"

namespace frente {

// A diagnostic: logs "Right" or "Left" for every finished swipe, as the answer input would
// read it, and answers nothing.
class SwipeController : public engine::Component {
 public:
  std::shared_ptr<engine::SwipeGestureRecognizer> swipeGesture;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace frente
