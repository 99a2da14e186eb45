#include "app/app_run.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "ads/ad_settings.h"
#include "app/build_settings.h"
#include "app/frame_loop.h"
#include "app/headless_demo.h"
#include "app/launch_checks.h"
#include "app/log_sinks.h"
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
#include "platform/web/web_engine.h"
#include "platform/web/web_origin.h"
#include "screens/screens.h"
#include "shell/look.h"

namespace frente {
namespace {

using namespace engine;

constexpr Vector2 kReferenceSize{540, 1170};
// The web view's engine writes only inside the data folder; links leaving the maker's servers
// open outside the game; pages are asked for in the device's language, as a phone's are.
WebEngineSettings webEngineSettings(const std::filesystem::path& data, const DeviceInfo& device,
                                    bool headless) {
  WebEngineSettings web;
  web.dataFolder = data / "web";
  web.cacheFolder = data / "cache";
  const ServerAddresses& servers = AdSettings::current().servers;
  for (const std::string& server : {servers.adServer, servers.analyticsServer, servers.webServer})
    web.ownOrigins.push_back(webOrigin(server));
  web.repeatableFrames = headless;
  if (!device.localeCountry.empty())
    web.languages.push_back(device.localeLanguage + "-" + device.localeCountry);
  web.languages.push_back(device.localeLanguage);
  return web;
}

// The window, or headless frames when asked for or when no window can open. A headless run
// always plays a scenario: the one given, or the demo round.
std::unique_ptr<Backend> openBackend(const Options& o, const DeviceInfo& device, bool& headless,
                                     bool& demo) {
  if (!o.headless) {
    try {
      auto window = std::make_unique<DesktopBackend>("frente", device.screenWidth,
                                                     device.screenHeight, kReferenceSize, o.fps);
      headless = false;
      return window;
    } catch (const std::exception& e) {
      std::cout << "No display to open the game window on (" << e.what()
                << "); playing a short headless demo round instead.\n";
      demo = true;
    }
  }
  if (!o.scenario) demo = true;
  headless = true;
  return std::make_unique<HeadlessBackend>(device.screenWidth, device.screenHeight, kReferenceSize,
                                           o.fps, o.realtime);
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

  std::optional<LaunchInput> launch = checkLaunch(options_);
  if (!launch) return 2;
  std::optional<Scenario>& scenario = launch->scenario;
  const BuildSettings& settings = launch->settings;
  applyBuildSettings(settings);

  std::filesystem::path data = dataFolder(options_, device_);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  device_.persistentDataPath = data;

  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::cerr << "frente: SDL could not start: " << SDL_GetError() << '\n';
    return 1;
  }
  bool demo = false, headless = true;
  std::unique_ptr<Backend> backend;
  try {
    backend = openBackend(options_, device_, headless, demo);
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
    LogSinks sinks(headless, data, options_.logFile);
    // The run's services: what is bound here is what the game reaches (platform/core/services.h).
    PrefsStore store(data / "settings.db");
    Services services;
    services.store.bind(&store);

    PixelSize out = backend->outputSize();
    if (!headless) {
      device_.screenWidth = out.width;
      device_.screenHeight = out.height;
    }
    services.device.bind(&device_);
    // The window system's clipboard and address handler on the desktop; headless runs only say
    // what they would have done.
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<AddressOpener> opener;
    if (headless) {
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
    if (!headless) {
      sounds.emplace(Resources::assetDir() / "sounds");
      boundSounds.emplace(services.sounds, *sounds);
    }
    if (headless) {
      // The wall clock moves with the fixed frame step, from the real time at launch.
      int64_t launchedAt = WallClock::nowSeconds();
      WallClock::setSource(
          [launchedAt] { return launchedAt + static_cast<int64_t>(Time::unscaledTime()); });
      MediaClock::followFrameSteps();
    }
    // Cameras and microphone of this machine, or made in software (headless, --device).
    SystemCameras cameras(device_.media, headless);
    services.cameras.bind(&cameras);
    SystemMicrophones microphones(device_.media, headless);
    services.microphones.bind(&microphones);
    Mp4Recorders recorders;
    services.recorders.bind(&recorders);

    Canvas& canvas = backend->canvas();
    {
      HttpClient http(settings.httpTimeoutSeconds);
      Binding<Http> boundHttp(services.http, http);
      // Made before the world, so every view has closed its page when the engine goes.
      WebEngine web(webEngineSettings(data, device_, headless));
      Binding<WebEngine> boundWeb(services.web, web);
      World world(canvas.size());
      UiInput ui(world);
      auto forget = world.sceneLoaded.subscribe([&ui](const std::string&) { ui.forget(); });
      // The film of a round plays in the game; sharing goes to the desktop's applications.
      InGameMoviePlayer moviePlayer(!headless, look::kFont);
      Binding<MoviePlayer> boundPlayer(services.moviePlayer, moviePlayer);
      FolderGallery gallery(
          device_.galleryFolder.empty()
              ? userVideosFolder(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"))
              : device_.galleryFolder);
      Binding<Gallery> boundGallery(services.gallery, gallery);
      PortalShareSheet desktopShare(world);  // headless runs keep the logging stand-in
      std::optional<Binding<ShareSheet>> boundShare;
      if (!headless) boundShare.emplace(services.shareSheet, desktopShare);
      registerScreens(world);
      world.loadFirstScene(buildStartupScreen);

      if (scenario)
        backend->play(std::make_unique<ScenarioPlayer>(std::move(*scenario), world, ui, canvas),
                      demo ? data : std::filesystem::path(), demo);
      status = runFrames({*backend, world, ui, http, web});
    }
  }
  Resources::clear();
  backend.reset();
  TTF_Quit();
  SDL_Quit();
  return status;
}

}  // namespace frente
