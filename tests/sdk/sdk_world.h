#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/class_state.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/support/log_capture.h"

namespace frente_test {

// A fresh app run with a World and nothing else, stepped at 60 frames a second.
class SdkWorld : public ::testing::Test {
 protected:
  SdkWorld() {
    engine::ClassState::resetAll();
    engine::Random::seed(1);
    world_ = std::make_unique<engine::World>(engine::Vector2{540, 1170});
  }

  engine::World& world() { return *world_; }

  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      engine::Time::beginFrame(1.0 / 60);
      world_->update();
    }
  }

  // Frames until `done` holds, at most `limit`: how many it took, or -1.
  int framesUntil(const std::function<bool()>& done, int limit = 900) {
    for (int i = 1; i <= limit; ++i) {
      frames();
      if (done()) return i;
    }
    return -1;
  }

  engine::GameObject* shown(std::string_view name) { return world_->findActive(name); }

  // As a scenario's tap: presses the first active button of that name.
  bool tap(std::string_view name) {
    engine::Button* found = nullptr;
    world_->forEachActive([&](engine::GameObject& o) {
      if (!found && o.name() == name) found = o.GetComponent<engine::Button>();
    });
    return found && found->Press();
  }

  // Every text shown inside the named object, one per line.
  std::string textsOf(std::string_view name) {
    std::string all;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
      if (auto* t = o.GetComponent<engine::Text>()) all += t->text + "\n";
      for (auto& child : o.children()) walk(*child);
    };
    if (auto* o = shown(name)) walk(*o);
    return all;
  }

  // Where a surviving object sits on the canvas (units, y up from the bottom-left corner).
  engine::Rect placeOf(std::string_view name) {
    engine::RectTransform& r = shown(name)->rect();
    engine::Vector2 size = r.size();
    engine::Vector3 at = r.localPosition();
    return {at.x - r.pivot.x * size.x, at.y - r.pivot.y * size.y, size.x, size.y};
  }

  bool logged(std::string_view part) const {
    for (auto& line : log_.lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  LogCapture log_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace frente_test
