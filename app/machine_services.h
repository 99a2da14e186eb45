#pragma once

#include <filesystem>
#include <memory>

#include "app/build_settings.h"
#include "app/command_line.h"
#include "app/log_sinks.h"
#include "platform/device/device_info.h"

namespace engine {
class Backend;
class Http;
class Services;
class WebEngine;
class World;
}  // namespace engine

namespace frente {

// What a run shows its frames on. The native program and the page each have their own
// (app/native/, app/browser/), chosen by the build.
struct OpenedBackend {
  std::unique_ptr<engine::Backend> backend;
  // Frames on the game's own clock (headless, or a page playing a scenario): the wall clock
  // follows them and they come as fast as they can be made.
  bool frameClock = true;
  LogSinks::Kind log = LogSinks::Kind::Timed;
  // The native headless demo round stands in for a scenario.
  bool demo = false;
};

// The window, headless frames or the page's canvas for this launch; throws std::runtime_error
// when none can open.
OpenedBackend openBackend(const Options& options, const engine::DeviceInfo& device);

struct MachineContext {
  const Options& options;
  const engine::DeviceInfo& device;
  const std::filesystem::path& data;
  const BuildSettings& settings;
  bool frameClock;
};

// The services of a run that reach the machine it runs on (clipboard, sounds, cameras and
// microphones, recorders, HTTP, web pages, films, gallery, share), bound into the run's
// services while this lives. What a machine lacks stays unbound: the service's own stand-in
// then says so.
class MachineServices {
 public:
  virtual ~MachineServices() = default;
  // What the frame loop moves on each frame.
  virtual engine::Http& http() = 0;
  virtual engine::WebEngine& web() = 0;
  // Binds the services that act on the run's world; what this returns goes before the world.
  virtual std::shared_ptr<void> bindForWorld(engine::Services& services, engine::World& world) = 0;
};

std::unique_ptr<MachineServices> bindMachineServices(engine::Services& services,
                                                     const MachineContext& context);

}  // namespace frente
