/*
 * Turns tilts and swipes into a guessed or passed answer and hands it to the NameGenerator on the
 * same object. Both inputs meet in answer, which gives colour and sound at once and starts
 * lockout; a second later that coroutine records the result and draws the next word. girar goes
 * off for the wait, so that a phone still held tilted doesn't answer again on each frame.
 */
#include "game/gestos_juego.h"

#include "game/round_sounds.h"

#include "game/name_generator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/motion_sensor.h"
#include "platform/input/gestures.h"
#include "platform/ui/text.h"

namespace frente {

using engine::Log;

void GestosJuego::Awake() {
  round_ = GetComponent<NameGenerator>();
  colorBase = {0.973f, 0.929f, 0.831f, 1.0f};
  colorAcierto = {0.439f, 1.0f, 0.263f, 1.0f};
  colorFallo = {1.0f, 0.271f, 0.263f, 1.0f};
  CreateSwipeGesture();
  girar = true;
  engine::Gestures::setCaptureRule(&GestosJuego::CaptureGestureHandler);
}

void GestosJuego::OnDestroy() {
  // The recogniser's callback holds this component's pointer, so it must be unregistered before
  // the component goes.
  if (swipeGesture) engine::Gestures::remove(swipeGesture.get());
  engine::Gestures::setCaptureRule(nullptr);
}

std::shared_ptr<engine::SwipeGestureRecognizer> GestosJuego::addSwipeRecognizer(
    std::function<void(engine::GestureRecognizer&)> onState) {
  auto swipe = std::make_shared<engine::SwipeGestureRecognizer>();
  swipe->Direction = engine::SwipeGestureRecognizerDirection::Any;
  swipe->DirectionThreshold = 1.0f;
  swipe->StateUpdated = std::move(onState);
  engine::Gestures::add(swipe);
  return swipe;
}

void GestosJuego::CreateSwipeGesture() {
  swipeGesture =
      addSwipeRecognizer([this](engine::GestureRecognizer& g) { SwipeGestureCallback(g); });
}

std::optional<bool> GestosJuego::CaptureGestureHandler(engine::GameObject* obj) {
  if (!obj) return std::nullopt;
  if (obj->name().starts_with("PassThrough")) return false;
  if (obj->name().starts_with("NoPass")) return true;
  return std::nullopt;
}

void GestosJuego::Update() {
  if (!girar) return;
  // The band from -0.6 to 0.6 is neutral: a z of -0.7 passes, 0.7 counts as guessed and 0.2 does
  // nothing.
  if (engine::MotionSensor::gravity().z < -0.6f) answer("Up", false);
  if (engine::MotionSensor::gravity().z > 0.6f) answer("Down", true);
}

void GestosJuego::SwipeGestureCallback(engine::GestureRecognizer& gesture) {
  if (gesture.State() == engine::GestureState::Ended) HandleSwipe(0, 0);
}

void GestosJuego::HandleSwipe(float, float) {
  bool right = swipedRight(*swipeGesture);
  answer(right ? "Right" : "Left", right);
}

bool GestosJuego::swipedRight(const engine::SwipeGestureRecognizer& swipe) {
  // Only the sideways speed counts, so a mostly vertical swipe that drifts right is guessed, and a
  // speed of exactly 0 is passed.
  return swipe.VelocityX() > 0;
}

void GestosJuego::answer(const char* logged, bool guessed) {
  Log::write(logged);
  colourSigns(guessed ? colorAcierto : colorFallo);
  playRoundSound(guessed ? "chime" : "buzz");
  if (guessed)
    currentAsCorrect();
  else
    currentAsIncorrect();
}

void GestosJuego::currentAsCorrect() {
  StartCoroutine(lockout(true));
}
void GestosJuego::currentAsIncorrect() {
  StartCoroutine(lockout(false));
}

engine::Routine GestosJuego::lockout(bool guessed) {
  girar = false;
  co_await engine::seconds(1.0);
  // Recording has to come before getRandomName, because record looks up the word through lastPos,
  // which the draw changes.
  if (round_) guessed ? round_->currentAsCorrect() : round_->currentAsIncorrect();
  colourSigns(colorBase);
  if (round_) round_->getRandomName();
  girar = true;
}

void GestosJuego::colourSigns(engine::Color colour) {
  if (!round_) return;
  for (engine::GameObject* sign : {round_->cartel, round_->cartelCopia})
    if (auto* label = sign ? sign->GetComponentInChildren<engine::Text>() : nullptr)
      label->color = colour;
}

}  // namespace frente
