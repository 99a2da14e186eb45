#pragma once

#include <functional>

#include "platform/core/component.h"

namespace engine {

class Button;
class UiInput;
class World;

// What the back key does while its object is on screen: the screen's back button, a dialog's or
// an ad card's close button, a panel's toggle. The key goes to the topmost one a finger could
// reach, so a dialog's close comes before the screen's back under it, and nothing lies under a
// page or card that takes the key itself.
class BackAction : public Component {
 public:
  std::function<void()> run;
};

// The back key presses this button (when it can be pressed).
BackAction& backPresses(Button& button);

// The back key went down: runs the topmost reachable back action. False when there was none.
bool goBack(World& world, const UiInput& ui);

}  // namespace engine
