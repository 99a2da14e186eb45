#pragma once

#include <functional>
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

  // A recogniser with the answer settings (any direction, threshold 1.0), registered with the
  // screen's gestures and reporting its state changes to `onState`.
  static std::shared_ptr<engine::SwipeGestureRecognizer> addSwipeRecognizer(
      std::function<void(engine::GestureRecognizer&)> onState);
  // A finished swipe answers guessed when it moved to the right.
  static bool swipedRight(const engine::SwipeGestureRecognizer& swipe);

 private:
  // Logs `logged`, colours the signs and starts the lockout of a guessed or passed answer.
  void answer(const char* logged, bool guessed);
  engine::Routine lockout(bool guessed);
  void colourSigns(engine::Color colour);
  NameGenerator* round_ = nullptr;
};

}  // namespace frente
