#include "app/app_run.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "ads/ad_settings.h"
#include "app/build_settings.h"
#include "app/headless_demo.h"
#include "platform/backend/desktop_backend.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/scenario_player.h"
#include "platform/core/class_state.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/core/time.h"
#include "platform/core/whole_file.h"
#include "platform/core/world.h"
#include "platform/media/address_openers.h"
#include "platform/media/clipboards.h"
#include "platform/media/gallery.h"
#include "platform/media/main_view.h"
#include "platform/media/media_clock.h"
#include "platform/media/mixer_sounds.h"
#include "platform/media/movie_player.h"
#include "platform/media/recorders.h"
#include "platform/media/share_sheet.h"
#include "platform/media/system_cameras.h"
#include "platform/media/system_microphones.h"
#include "platform/net/http_client.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_renderer.h"
#include "platform/web/web_engine.h"
#include "platform/web/web_origin.h"
#include "screens/screens.h"
#include "shell/look.h"

namespace frente {
namespace {

using namespace engine;

constexpr Vector2 kReferenceSize{540, 1170};
// A scenario is a page or two of steps; a file far past this is a mistake.
constexpr size_t kMaxScenarioBytes = 4 << 20;

// Log sinks of one run; removed when the run ends.
class LogSinks {
 public:
  LogSinks(bool headless, const std::filesystem::path& dataDir,
           const std::optional<std::filesystem::path>& extra) {
    if (headless) {
      add([](std::string_view line) {
        std::printf("%.3f %.*s\n", Time::unscaledTime(), static_cast<int>(line.size()),
                    line.data());
        std::fflush(stdout);
      });
    } else {
      add([](std::string_view line) { std::cerr << line << '\n'; });
      openFile(dataDir / "frente.log");
    }
    if (extra) openFile(*extra);
  }
  ~LogSinks() {
    for (int id : ids_) Log::removeSink(id);
  }

 private:
  void add(Log::Sink sink) { ids_.push_back(Log::addSink(std::move(sink))); }
  void openFile(const std::filesystem::path& file) {
    auto out = std::make_shared<std::ofstream>(file, std::ios::app);
    if (!*out) {
      std::cerr << "Log file " << file << " could not be opened\n";
      return;
    }
    add([out](std::string_view line) { *out << line << '\n' << std::flush; });
  }
  std::vector<int> ids_;
};

// The web view's engine writes only inside the data folder; links leaving the maker's servers
// open outside the game.
WebEngineSettings webEngineSettings(const std::filesystem::path& data, bool headless) {
  WebEngineSettings web;
  web.dataFolder = data / "web";
  web.cacheFolder = data / "cache";
  const ServerAddresses& servers = AdSettings::current().servers;
  for (const std::string& server : {servers.adServer, servers.analyticsServer, servers.webServer})
    web.ownOrigins.push_back(webOrigin(server));
  web.repeatableFrames = headless;
  return web;
}

std::unique_ptr<Backend> openBackend(const Options& o, const DeviceInfo& device, bool& demo) {
  if (!o.headless) {
    try {
      return std::make_unique<DesktopBackend>("frente", device.screenWidth, device.screenHeight);
    } catch (const std::exception& e) {
      std::cout << "No display to open the game window on (" << e.what()
                << "); playing a short headless demo round instead.\n";
      demo = true;
    }
  }
  if (!o.scenario) demo = true;
  return std::make_unique<HeadlessBackend>(device.screenWidth, device.screenHeight, o.fps,
                                           o.realtime);
}

}  // namespace

std::filesystem::path dataFolder(const Options& options, const DeviceInfo& device) {
  return options.dataDir ? *options.dataDir : device.persistentDataPath;
}

AppRun::AppRun(Options options, DeviceInfo device)
    : options_(std::move(options)), device_(std::move(device)) {}

int AppRun::run() {
  ClassState::resetAll();
  Random::seed(options_.seed ? *options_.seed : std::random_device{}());

  // Read the scenario before anything opens: a bad file is the player's typo, not a crash.
  std::optional<Scenario> scenario;
  if (options_.scenario) {
    std::string problem;
    std::optional<std::string> text = readWholeFile(*options_.scenario, kMaxScenarioBytes, problem);
    if (!text) {
      std::cerr << "frente: scenario " << options_.scenario->string() << " " << problem << '\n';
      return 2;
    }
    std::istringstream in(std::move(*text));
    ScenarioError error;
    scenario = parseScenario(in, error);
    if (!scenario) {
      std::cerr << "frente: " << options_.scenario->string() << ":" << error.line << ": "
                << error.message << '\n';
      return 2;
    }
  }

  // The build settings too: a broken file stops the launch, naming the setting.
  auto read = readBuildSettings(options_.config);
  if (auto* error = std::get_if<std::string>(&read)) {
    std::cerr << "frente: " << *error << '\n';
    return 2;
  }
  const BuildSettings settings = std::get<BuildSettings>(std::move(read));
  applyBuildSettings(settings);

  std::filesystem::path data = dataFolder(options_, device_);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  device_.persistentDataPath = data;

  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::cerr << "frente: SDL could not start: " << SDL_GetError() << '\n';
    return 1;
  }
  bool demo = false;
  std::unique_ptr<Backend> backend;
  try {
    backend = openBackend(options_, device_, demo);
  } catch (const std::exception& e) {
    std::cerr << "frente: " << e.what() << '\n';
    TTF_Quit();
    SDL_Quit();
    return 1;
  }
  if (demo && !scenario) {
    std::istringstream in(kHeadlessDemoScenario);
    ScenarioError error;
    scenario = parseScenario(in, error);
  }
  int status = 0;
  {
    LogSinks sinks(backend->headless(), data, options_.logFile);
    // The run's services: what is bound here is what the game reaches (platform/core/services.h).
    PrefsStore store(data / "settings.db");
    Services services;
    services.store.bind(&store);

    SDL_Point out = backend->outputSize();
    if (!backend->headless()) {
      device_.screenWidth = out.x;
      device_.screenHeight = out.y;
    }
    services.device.bind(&device_);
    // The window system's clipboard and address handler on the desktop; headless runs only say
    // what they would have done.
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<AddressOpener> opener;
    if (backend->headless()) {
      clipboard = std::make_unique<MemoryClipboard>();
      opener = std::make_unique<LoggedAddressOpener>();
    } else {
      clipboard = std::make_unique<SdlClipboard>();
      opener = std::make_unique<SystemAddressOpener>();
    }
    Binding<Clipboard> boundClipboard(services.clipboard, *clipboard);
    Binding<AddressOpener> boundOpener(services.openAddress, *opener);
    // Sounds only in the window; headless runs are silent.
    std::optional<MixerSounds> sounds;
    std::optional<Binding<Sounds>> boundSounds;
    if (!backend->headless()) {
      sounds.emplace(Resources::assetDir() / "sounds");
      boundSounds.emplace(services.sounds, *sounds);
    }
    if (backend->headless()) {
      // The wall clock moves with the fixed frame step, from the real time at launch.
      int64_t launch = WallClock::nowSeconds();
      WallClock::setSource(
          [launch] { return launch + static_cast<int64_t>(Time::unscaledTime()); });
      MediaClock::followFrameSteps();
    }
    // Cameras and microphone of this machine, or made in software (headless, --device).
    SystemCameras cameras(device_.media, backend->headless());
    services.cameras.bind(&cameras);
    SystemMicrophones microphones(device_.media, backend->headless());
    services.microphones.bind(&microphones);
    Mp4Recorders recorders;
    services.recorders.bind(&recorders);

    Canvas canvas(backend->renderer(), kReferenceSize);
    canvas.resize(out.x, out.y);
    {
      // Transfers move on once per frame, right before the frame's update resumes the routines
      // that wait for them.
      HttpClient http(settings.httpTimeoutSeconds);
      Binding<Http> boundHttp(services.http, http);
      // Made before the world, so every view has closed its page when the engine goes.
      WebEngine web(webEngineSettings(data, backend->headless()));
      Binding<WebEngine> boundWeb(services.web, web);
      World world(canvas.size());
      UiInput ui(world);
      auto forget = world.sceneLoaded.subscribe([&ui](const std::string&) { ui.forget(); });
      // The film of a round plays in the game; sharing goes to the desktop's applications.
      InGameMoviePlayer moviePlayer(!backend->headless(), look::kFont);
      Binding<MoviePlayer> boundPlayer(services.moviePlayer, moviePlayer);
      FolderGallery gallery(
          device_.galleryFolder.empty()
              ? userVideosFolder(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"))
              : device_.galleryFolder);
      Binding<Gallery> boundGallery(services.gallery, gallery);
      PortalShareSheet desktopShare(world);  // headless runs keep the logging stand-in
      std::optional<Binding<ShareSheet>> boundShare;
      if (!backend->headless()) boundShare.emplace(services.shareSheet, desktopShare);
      registerScreens(world);
      world.loadFirstScene(buildStartupScreen);

      std::optional<ScenarioPlayer> player;
      if (scenario) player.emplace(std::move(*scenario), world, ui, canvas);
      std::filesystem::path shotDir = demo ? data : std::filesystem::path();

      while (backend->poll(ui, canvas)) {
        Time::beginFrame(backend->frameDelta());
        MediaClock::advance(Time::unscaledDeltaTime());
        auto state = ScenarioPlayer::Status::Running;
        if (player) state = player->step(Time::unscaledTime());
        if (state == ScenarioPlayer::Status::Failed) {
          std::cerr << "frente: " << player->failure() << '\n';
          status = 3;
          break;
        }
        http.pump();
        web.pump();
        world.update();
        web.settle();
        SDL_Point now = backend->outputSize();
        if (now.x != canvas.pixelWidth() || now.y != canvas.pixelHeight())
          canvas.resize(now.x, now.y);
        bool drawn = layoutAndDraw(world, canvas, look::kBackground);
        if (drawn) MainView::frameDrawn(canvas.renderer(), backend->frameSurface());
        if (player && drawn) {
          for (auto& shot : player->takeShots()) {
            auto file = shot.is_absolute() ? shot : shotDir / shot;
            if (backend->saveScreenshot(file) && demo)
              std::cout << "Screenshot of the demo round: " << file.string() << '\n';
          }
        }
        if (drawn) backend->present();
        if (state == ScenarioPlayer::Status::Finished) break;
      }
    }
  }
  Resources::clear();
  backend.reset();
  TTF_Quit();
  SDL_Quit();
  return status;
}

}  // namespace frente
