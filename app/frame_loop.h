#pragma once

namespace engine {
class Backend;
class HttpClient;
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
  engine::HttpClient& http;
  engine::WebEngine& web;
};

// Frames until the backend ends the run, each the same for every backend: the backend's input,
// then as many updates of its fixed step as the time since the last frame calls for (each: the
// time step, the scenario's steps, transfers and pages, the world's update), then drawing and
// presenting. Headless, every frame is one update. The run's exit status: 0, or 3 when a
// scenario step could not be carried out.
int runFrames(const FrameParts& parts);

}  // namespace frente
