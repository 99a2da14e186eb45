#pragma once

#include <string>

#include "platform/core/vec.h"

namespace engine {

class GameObject;
class UiInput;
class World;

// A finger on the centre of an element, through the same hit-testing a real touch gets: what
// lies on top there (a dialog, an ad card, a web page) takes the touch instead.
struct FingerTouch {
  Vector2 at{};
  GameObject* touched = nullptr;  // what takes the touch; null when nothing there takes one
  bool reaches = false;           // the element itself, or something inside it, takes it
  // The whole of what lies over the element where the finger is ("" when it reaches it or
  // nothing takes the touch): the outermost object around the touched one that does not hold
  // the element.
  std::string cover;
};

FingerTouch touchCentre(const UiInput& ui, GameObject& element);
// The finger goes down and lifts again at once where the touch is.
void touchAndLift(UiInput& ui, const FingerTouch& touch, int finger, double now);

// A tap on the first active button named `name` that a finger can reach (else the first active
// one), touched down and lifted at its centre.
struct FingerTap {
  enum class Outcome { Pressed, Missing, Disabled, Unreached };
  Outcome outcome = Outcome::Missing;
  FingerTouch touch;
};

FingerTap tapButton(World& world, UiInput& ui, const std::string& name, int finger, double now);

}  // namespace engine
