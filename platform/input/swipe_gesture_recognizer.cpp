/*
 * Follows one finger from Down to Up and decides whether its stroke was a swipe. Movement is
 * measured from the Down event, so distance and velocity describe the straight line to the current
 * point. Moves report Began and Executing; the lift reports Ended or Failed.
 */
#include "platform/input/swipe_gesture_recognizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GestureRecognizer::setState(GestureState state) {
  // Stored before the callback runs, so a handler reading State() sees the new state. Repeated
  // states are reported too.
  state_ = state;
  if (StateUpdated) StateUpdated(*this);
}

bool SwipeGestureRecognizer::directionMatches(float dx, float dy) const {
  float ax = std::abs(dx), ay = std::abs(dy);
  // A threshold below 1 counts as 1. With 2, a Right swipe of dx 30 and dy 20 fails, as it needs
  // dx of at least 40.
  float k = std::max(1.0f, DirectionThreshold);
  switch (Direction) {
    case SwipeGestureRecognizerDirection::Any:
      return true;
    case SwipeGestureRecognizerDirection::Left:
      return dx < 0 && ax >= ay * k;
    case SwipeGestureRecognizerDirection::Right:
      return dx > 0 && ax >= ay * k;
    case SwipeGestureRecognizerDirection::Up:
      return dy > 0 && ay >= ax * k;
    case SwipeGestureRecognizerDirection::Down:
      return dy < 0 && ay >= ax * k;
  }
  return false;
}

void SwipeGestureRecognizer::process(const PointerEvent& e) {
  using Phase = PointerEvent::Phase;
  if (e.phase == Phase::Down) {
    if (tracking_) return;  // one finger at a time
    tracking_ = true;
    finger_ = e.id;
    start_ = e;
    velocityX_ = velocityY_ = 0;
    if (State() != GestureState::Possible) setState(GestureState::Possible);
    return;
  }
  if (!tracking_ || e.id != finger_) return;
  float dx = e.position.x - start_.position.x;
  float dy = e.position.y - start_.position.y;
  // The floor of one millisecond prevents division by zero when both events carry the same time.
  float dt = static_cast<float>(std::max(e.time - start_.time, 1e-3));
  velocityX_ = dx / dt;
  velocityY_ = dy / dt;
  float distance = std::hypot(dx, dy);
  if (e.phase == Phase::Move) {
    if (distance >= MinimumDistanceUnits && State() == GestureState::Possible)
      setState(GestureState::Began);
    else if (State() == GestureState::Began || State() == GestureState::Executing)
      setState(GestureState::Executing);
    return;
  }
  tracking_ = false;
  // With the defaults, 60 units in 0.2 s pass at 300 per second, but 60 units in 1 s are too slow.
  bool swiped = distance >= MinimumDistanceUnits && distance / dt >= MinimumSpeedUnits &&
                directionMatches(dx, dy);
  setState(swiped ? GestureState::Ended : GestureState::Failed);
  // Returns to Possible at once, so the outcome is seen only by StateUpdated handlers, not by
  // polling State() afterwards.
  setState(GestureState::Possible);
}

}  // namespace engine
