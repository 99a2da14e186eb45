#include "app/app_run.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "app/build_settings.h"
#include "app/frame_loop.h"
#include "app/headless_demo.h"
#include "app/launch_checks.h"
#include "app/log_sinks.h"
#include "app/machine_services.h"
#include "game/custom_list_file.h"
#include "platform/backend/backend.h"
#include "platform/backend/scenario_player.h"
#include "platform/core/class_state.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/core/temporary_file.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/device/back_key.h"
#include "platform/media/media_clock.h"
#include "platform/media/mp4_recorder.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/back_action.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input.h"
#include "screens/screens.h"

namespace frente {

using namespace engine;

// What lives from the launch to the end of the run, made in this order and gone in the other.
struct AppRun::Live {
  Live(OpenedBackend opened, const Options& options, DeviceInfo& device,
       const std::filesystem::path& data, const BuildSettings& settings,
       std::optional<Scenario> scenario)
      : backend(std::move(opened.backend)),
        sinks(opened.log, data, options.logFile),
        store(data / "settings.db") {
    // A film or a list save cut short by a kill left a temporary beside its file.
    engine::removeStaleTemporaries(data, [](std::string_view name) {
      return name == kCustomListName || engine::isRecordingFileName(name);
    });
    bound.bind(services.store, store);
    if (!opened.frameClock) {
      PixelSize out = backend->outputSize();
      device.screenWidth = out.width;
      device.screenHeight = out.height;
    }
    bound.bind(services.device, device);
    if (opened.frameClock) {
      // The wall clock moves with the fixed frame step, from the real time at launch.
      int64_t launchedAt = WallClock::nowSeconds();
      WallClock::setSource(
          [launchedAt] { return launchedAt + static_cast<int64_t>(Time::unscaledTime()); });
      MediaClock::followFrameSteps();
    }
    // Made before the world, so every view has closed its page when the web engine goes.
    machine = bindMachineServices(services, {options, device, data, settings, opened.frameClock});
    Canvas& canvas = backend->canvas();
    world.emplace(canvas.size());
    ui.emplace(*world);
    forget = world->sceneLoaded.subscribe([this](const std::string&) { ui->forget(); });
    back = BackKey::pressed().subscribe([this] { goBack(*world, *ui); });
    worldServices = machine->bindForWorld(services, *world);
    registerScreens(*world);
    world->loadFirstScene(buildStartupScreen);
    if (scenario)
      backend->play(std::make_unique<ScenarioPlayer>(std::move(*scenario), *world, *ui, canvas),
                    opened.demo ? data : std::filesystem::path(), opened.demo);
    loop.emplace(FrameParts{*backend, *world, *ui, machine->http(), machine->web()});
  }

  std::unique_ptr<Backend> backend;
  LogSinks sinks;
  // The run's services: what is bound here is what the game reaches (platform/core/services.h).
  PrefsStore store;
  Services services;
  BoundServices bound;
  std::unique_ptr<MachineServices> machine;
  std::optional<World> world;
  std::optional<UiInput> ui;
  Subscription forget;
  Subscription back;  // the back key goes to what is on top
  std::shared_ptr<void> worldServices;
  std::optional<FrameLoop> loop;
};

// Made absolute: paths stored inside it (the film to delete at the next launch) must lead to
// it from whatever folder the game is started in.
std::filesystem::path dataFolder(const Options& options, const DeviceInfo& device) {
  std::filesystem::path folder = options.dataDir ? *options.dataDir : device.persistentDataPath;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  return ec ? folder : absolute.lexically_normal();
}

AppRun::AppRun(Options options, DeviceInfo device)
    : options_(std::move(options)), device_(std::move(device)) {}

AppRun::~AppRun() {
  end();
}

int AppRun::run() {
  if (launch()) {
    while (frame()) {
    }
  }
  return status_;
}

bool AppRun::launch() {
  ClassState::resetAll();
  Random::seed(options_.seed ? *options_.seed : std::random_device{}());

  std::optional<LaunchInput> launch = checkLaunch(options_);
  if (!launch) return status_ = 2, false;
  applyBuildSettings(launch->settings);

  std::filesystem::path data = dataFolder(options_, device_);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  device_.persistentDataPath = data;

  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::cerr << "frente: SDL could not start: " << SDL_GetError() << '\n';
    SDL_Quit();
    return status_ = 1, false;
  }
  sdlStarted_ = true;
  OpenedBackend opened;
  try {
    opened = openBackend(options_, device_);
  } catch (const std::exception& e) {
    std::cerr << "frente: " << e.what() << '\n';
    end();
    return status_ = 1, false;
  }
  std::optional<Scenario>& scenario = launch->scenario;
  if (opened.demo && !scenario) {
    std::istringstream in(kHeadlessDemoScenario);
    ScenarioError error;
    scenario = parseScenario(in, error);
  }
  live_ = std::make_unique<Live>(std::move(opened), options_, device_, data, launch->settings,
                                 std::move(scenario));
  return true;
}

bool AppRun::frame() {
  if (!live_) return false;
  if (live_->loop->step()) return true;
  status_ = live_->loop->exitStatus();
  end();
  return false;
}

void AppRun::end() {
  if (live_) {
    // The backend outlives what the run drew with it and the resources it loaded.
    std::unique_ptr<Backend> backend = std::move(live_->backend);
    live_.reset();
    Resources::clear();
    backend.reset();
  }
  if (sdlStarted_) {
    TTF_Quit();
    SDL_Quit();
    sdlStarted_ = false;
  }
}

}  // namespace frente
