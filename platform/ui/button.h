#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace engine {

// The actions a press runs, in the order they were added.
class ClickActions {
 public:
  void AddListener(std::function<void()> action) { actions_.push_back(std::move(action)); }
  void RemoveAllListeners() { actions_.clear(); }
  void Invoke() const {
    auto copy = actions_;  // an action may rebind the button
    for (auto& a : copy) a();
  }
  size_t size() const { return actions_.size(); }

 private:
  std::vector<std::function<void()>> actions_;
};

// A pressable element. Its target graphic darkens while held and fades while not interactable.
class Button : public Component {
 public:
  ClickActions onClick;
  bool interactable = true;
  Graphic* targetGraphic = nullptr;

  // A completed press: runs the actions when the button can be pressed. Returns whether it
  // could.
  bool Press();
  void setHeld(bool held);
  void Awake() override;
  void Update() override;

 private:
  bool held_ = false;
};

}  // namespace engine
