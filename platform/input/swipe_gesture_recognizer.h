#pragma once

#include "platform/input/gesture_recognizer.h"

namespace engine {

enum class SwipeGestureRecognizerDirection { Any, Left, Right, Up, Down };

// A quick straight stroke. It ends when the finger lifts after moving at least
// MinimumDistanceUnits at MinimumSpeedUnits per second or faster; velocity is the stroke's
// average, in canvas units per second.
class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  SwipeGestureRecognizerDirection Direction = SwipeGestureRecognizerDirection::Any;
  // How much the main axis must dominate the other for a directed swipe (1 = any).
  float DirectionThreshold = 1.0f;
  float MinimumDistanceUnits = 40;
  float MinimumSpeedUnits = 150;

  float VelocityX() const { return velocityX_; }
  float VelocityY() const { return velocityY_; }

  void process(const PointerEvent& event) override;

 private:
  bool directionMatches(float dx, float dy) const;
  bool tracking_ = false;
  int finger_ = -1;
  PointerEvent start_{};
  float velocityX_ = 0, velocityY_ = 0;
};

}  // namespace engine
