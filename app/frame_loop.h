#pragma once

#include "platform/core/fixed_step.h"

namespace engine {
class Backend;
class Http;
class UiInput;
class WebEngine;
class World;
}  // namespace engine

namespace frente {

// What one frame moves on.
struct FrameParts {
  engine::Backend& backend;
  engine::World& world;
  engine::UiInput& ui;
  engine::Http& http;
  engine::WebEngine& web;
};

// The run's frames, one at a time, each the same for every backend: the backend's input, then
// as many updates of its fixed step as the time since the last frame calls for (each: the time
// step, the scenario's steps, transfers and pages, the world's update), then drawing and
// presenting. Headless, every frame is one update. A native backend loops over step(); the
// browser calls it from its animation-frame callback, since a page cannot block.
class FrameLoop {
 public:
  explicit FrameLoop(const FrameParts& parts);
  // One drawn frame; false once the run has ended (then nothing more happens).
  bool step();
  // 0, or 3 when a scenario step could not be carried out.
  int exitStatus() const;

 private:
  FrameParts parts_;
  engine::FixedStep steps_;
  bool ended_ = false;
};

// Frames until the backend ends the run; the run's exit status.
int runFrames(const FrameParts& parts);

}  // namespace frente
