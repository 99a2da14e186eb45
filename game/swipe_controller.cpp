#include "game/swipe_controller.h"

#include "game/gestos_juego.h"
#include "platform/core/log.h"
#include "platform/input/gestures.h"

namespace frente {

void SwipeController::Awake() {
  swipeGesture = std::make_shared<engine::SwipeGestureRecognizer>();
  swipeGesture->Direction = engine::SwipeGestureRecognizerDirection::Any;
  swipeGesture->DirectionThreshold = 1.0f;
  swipeGesture->StateUpdated = [this](engine::GestureRecognizer& g) {
    if (g.State() == engine::GestureState::Ended)
      engine::Log::write(swipeGesture->VelocityX() > 0 ? "Right" : "Left");
  };
  engine::Gestures::add(swipeGesture);
  engine::Gestures::setCaptureRule(&GestosJuego::CaptureGestureHandler);
}

void SwipeController::OnDestroy() {
  engine::Gestures::remove(swipeGesture.get());
}

}  // namespace frente
