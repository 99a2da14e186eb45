// The native program's backend and services: the desktop window or headless frames, and what
// reaches this machine (FFmpeg's cameras and films, WPE WebKit's pages, libcurl, the desktop's
// portal and folders).
#include <cstdlib>
#include <iostream>

#include "app/machine_services.h"
#include "app/maker_origins.h"
#include "platform/backend/desktop_backend.h"
#include "platform/backend/headless_backend.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/media/address_openers.h"
#include "platform/media/clipboards.h"
#include "platform/media/gallery.h"
#include "platform/media/mixer_sounds.h"
#include "platform/media/movie_player.h"
#include "platform/media/recorders.h"
#include "platform/media/share_sheet.h"
#include "platform/media/system_cameras.h"
#include "platform/media/system_microphones.h"
#include "platform/net/http_client.h"
#include "platform/web/web_engine.h"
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
  web.ownOrigins = makerOrigins();
  web.repeatableFrames = headless;
  if (!device.localeCountry.empty())
    web.languages.push_back(device.localeLanguage + "-" + device.localeCountry);
  web.languages.push_back(device.localeLanguage);
  return web;
}

class NativeServices final : public MachineServices {
 public:
  NativeServices(Services& services, const MachineContext& c)
      : headless_(c.frameClock), device_(c.device) {
    // Cameras and microphone of this machine, or made in software (headless, --device).
    bound_.make<SystemCameras>(services.cameras, c.device.media, headless_);
    bound_.make<SystemMicrophones>(services.microphones, c.device.media, headless_);
    bound_.make<Mp4Recorders>(services.recorders, headless_ && !c.options.realtime);
    http_ = &bound_.make<HttpClient>(services.http, c.settings.httpTimeoutSeconds);
    web_ = &bound_.make<WebEngine>(services.web, webEngineSettings(c.data, c.device, headless_));
    // The window system's clipboard and address handler on the desktop, and sounds; headless
    // runs only say what they would have done, and are silent.
    if (headless_) {
      bound_.make<MemoryClipboard>(services.clipboard);
      bound_.make<LoggedAddressOpener>(services.openAddress);
    } else {
      bound_.make<SdlClipboard>(services.clipboard);
      bound_.make<SystemAddressOpener>(services.openAddress);
      bound_.make<MixerSounds>(services.sounds, Resources::assetDir() / "sounds");
    }
  }

  Http& http() override { return *http_; }
  WebEngine& web() override { return *web_; }
  // What acts on the run's world: the film of a round plays in the game; saved films go to the
  // gallery folder; sharing goes to the desktop's applications (headless runs keep the logging
  // stand-in).
  std::shared_ptr<void> bindForWorld(Services& services, World& world) override {
    auto bound = std::make_shared<BoundServices>();
    bound->make<InGameMoviePlayer>(services.moviePlayer, !headless_, look::kFont);
    bound->make<FolderGallery>(
        services.gallery,
        device_.galleryFolder.empty()
            ? userVideosFolder(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"))
            : device_.galleryFolder);
    if (!headless_) bound->make<PortalShareSheet>(services.shareSheet, world);
    return bound;
  }

 private:
  bool headless_;
  const DeviceInfo& device_;
  BoundServices bound_;
  HttpClient* http_ = nullptr;
  WebEngine* web_ = nullptr;
};

}  // namespace

// The window, or headless frames when asked for or when no window can open. A headless run
// always plays a scenario: the one given, or the demo round.
OpenedBackend openBackend(const Options& o, const DeviceInfo& device) {
  OpenedBackend opened;
  if (!o.headless) {
    try {
      opened.backend = std::make_unique<DesktopBackend>("frente", device.screenWidth,
                                                        device.screenHeight, kReferenceSize, o.fps);
      opened.frameClock = false;
      opened.log = LogSinks::Kind::Window;
      return opened;
    } catch (const std::exception& e) {
      std::cout << "No display to open the game window on (" << e.what()
                << "); playing a short headless demo round instead.\n";
      opened.demo = true;
    }
  }
  if (!o.scenario) opened.demo = true;
  opened.backend = std::make_unique<HeadlessBackend>(device.screenWidth, device.screenHeight,
                                                     kReferenceSize, o.fps, o.realtime);
  return opened;
}

std::unique_ptr<MachineServices> bindMachineServices(Services& services,
                                                     const MachineContext& context) {
  return std::make_unique<NativeServices>(services, context);
}

}  // namespace frente
