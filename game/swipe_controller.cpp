/*
 * Registers a swipe recognizer on waking, logs the direction of each swipe once it has ended, and
 * unregisters on destruction because the callback captures this component.
 */
#include "game/swipe_controller.h"

#include "game/gestos_juego.h"
#include "platform/core/log.h"
#include "platform/input/gestures.h"

namespace frente {

void SwipeController::Awake() {
  swipeGesture = GestosJuego::addSwipeRecognizer([this](engine::GestureRecognizer& g) {
    if (g.State() == engine::GestureState::Ended)
      engine::Log::write(GestosJuego::swipedRight(*swipeGesture) ? "Right" : "Left");
  });
  engine::Gestures::setCaptureRule(&GestosJuego::CaptureGestureHandler);
}

void SwipeController::OnDestroy() {
  engine::Gestures::remove(swipeGesture.get());
}

}  // namespace frente
