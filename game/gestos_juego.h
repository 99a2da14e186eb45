#pragma once

#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/vec.h"
#include "platform/input/swipe_gesture_recognizer.h"

namespace frente {

class NameGenerator;

// Turns tilts and swipes into answers on the round screen: screen to the floor (or a swipe to
// the right) is guessed, screen to the ceiling (or any other swipe) is passed. Each answer
// colours the signs, waits one second, then records it and draws the next word.
class GestosJuego : public engine::Component {
 public:
  std::shared_ptr<engine::SwipeGestureRecognizer> swipeGesture;
  engine::Color colorBase;
  engine::Color colorAcierto;
  engine::Color colorFallo;
  bool girar = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void currentAsCorrect();
  void currentAsIncorrect();
  void SwipeGestureCallback(engine::GestureRecognizer& gesture);
  void HandleSwipe(float endX, float endY);
  void CreateSwipeGesture();
  static std::optional<bool> CaptureGestureHandler(engine::GameObject* obj);

 private:
  engine::Routine lockout(bool guessed);
  void colourSigns(engine::Color colour);
  NameGenerator* round_ = nullptr;
};

}  // namespace frente
