// The native program's backend and services: the desktop window or headless frames, and what
// reaches this machine (FFmpeg's cameras and films, WPE WebKit's pages, libcurl, the desktop's
// portal and folders).
#include <cstdlib>
#include <iostream>
#include <optional>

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

// What acts on the run's world: the film of a round plays in the game; saved films go to the
// gallery folder; sharing goes to the desktop's applications (headless runs keep the logging
// stand-in).
struct WorldServices {
  WorldServices(Services& services, World& world, const DeviceInfo& device, bool headless)
      : moviePlayer(!headless, look::kFont),
        boundPlayer(services.moviePlayer, moviePlayer),
        gallery(device.galleryFolder.empty()
                    ? userVideosFolder(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"))
                    : device.galleryFolder),
        boundGallery(services.gallery, gallery),
        desktopShare(world) {
    if (!headless) boundShare.emplace(services.shareSheet, desktopShare);
  }
  InGameMoviePlayer moviePlayer;
  Binding<MoviePlayer> boundPlayer;
  FolderGallery gallery;
  Binding<Gallery> boundGallery;
  PortalShareSheet desktopShare;
  std::optional<Binding<ShareSheet>> boundShare;
};

class NativeServices final : public MachineServices {
 public:
  NativeServices(Services& services, const MachineContext& c)
      : headless_(c.frameClock),
        device_(c.device),
        cameras_(c.device.media, headless_),
        microphones_(c.device.media, headless_),
        recorders_(headless_ && !c.options.realtime),
        http_(c.settings.httpTimeoutSeconds),
        web_(webEngineSettings(c.data, c.device, headless_)) {
    // The window system's clipboard and address handler on the desktop; headless runs only say
    // what they would have done.
    if (headless_) {
      clipboard_ = std::make_unique<MemoryClipboard>();
      opener_ = std::make_unique<LoggedAddressOpener>();
    } else {
      clipboard_ = std::make_unique<SdlClipboard>();
      opener_ = std::make_unique<SystemAddressOpener>();
      // Sounds only in the window; headless runs are silent.
      sounds_.emplace(Resources::assetDir() / "sounds");
      boundSounds_.emplace(services.sounds, *sounds_);
    }
    boundClipboard_.emplace(services.clipboard, *clipboard_);
    boundOpener_.emplace(services.openAddress, *opener_);
    // Cameras and microphone of this machine, or made in software (headless, --device).
    boundCameras_.emplace(services.cameras, cameras_);
    boundMicrophones_.emplace(services.microphones, microphones_);
    boundRecorders_.emplace(services.recorders, recorders_);
    boundHttp_.emplace(services.http, http_);
    boundWeb_.emplace(services.web, web_);
  }

  Http& http() override { return http_; }
  WebEngine& web() override { return web_; }
  std::shared_ptr<void> bindForWorld(Services& services, World& world) override {
    return std::make_shared<WorldServices>(services, world, device_, headless_);
  }

 private:
  bool headless_;
  const DeviceInfo& device_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<AddressOpener> opener_;
  std::optional<MixerSounds> sounds_;
  SystemCameras cameras_;
  SystemMicrophones microphones_;
  Mp4Recorders recorders_;
  HttpClient http_;
  WebEngine web_;
  std::optional<Binding<Clipboard>> boundClipboard_;
  std::optional<Binding<AddressOpener>> boundOpener_;
  std::optional<Binding<Sounds>> boundSounds_;
  std::optional<Binding<Cameras>> boundCameras_;
  std::optional<Binding<Microphones>> boundMicrophones_;
  std::optional<Binding<Recorders>> boundRecorders_;
  std::optional<Binding<Http>> boundHttp_;
  std::optional<Binding<WebEngine>> boundWeb_;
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
