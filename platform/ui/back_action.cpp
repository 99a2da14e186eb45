#include "platform/ui/back_action.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/finger.h"

namespace engine {

BackAction& backPresses(Button& button) {
  auto& action = button.gameObject().AddComponent<BackAction>();
  action.run = [&button] { button.Press(); };
  return action;
}

bool goBack(World& world, const UiInput& ui) {
  std::vector<BackAction*> actions;  // in drawing order: the last lies on top
  world.forEachActive([&](GameObject& o) {
    if (auto* action = o.GetComponent<BackAction>(); action && action->run)
      actions.push_back(action);
  });
  for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
    if (!touchCentre(ui, (*it)->gameObject()).reaches) continue;
    auto run = (*it)->run;  // the action may destroy its own object
    run();
    return true;
  }
  return false;
}

}  // namespace engine
