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

// Frames until the backend ends the run, each the same for every backend: the time step, the
// backend's input, transfers and pages, the world's update, drawing, presenting. The run's exit
// status: 0, or 3 when a scenario step could not be carried out.
int runFrames(const FrameParts& parts);

}  // namespace frente
