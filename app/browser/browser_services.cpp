// The page's backend and services: the browser's own machinery behind the game's services. Web
// pages are frames of the page; the cameras, microphone and films are the browser's
// (app/browser/media.js, film.js); the round's film plays in a <video> over the canvas, is saved
// as a download and shared through the system's share sheet where the browser has one for files.
#include "app/machine_services.h"
#include "app/maker_origins.h"
#include "platform/backend/browser/web_backend.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/media/address_openers.h"
#include "platform/media/browser/browser_cameras.h"
#include "platform/media/browser/browser_film.h"
#include "platform/media/browser/page_film.h"
#include "platform/media/clipboards.h"
#include "platform/media/mixer_sounds.h"
#include "platform/net/browser/fetch_http.h"
#include "platform/web/web_engine.h"

namespace frente {
namespace {

using namespace engine;

constexpr Vector2 kReferenceSize{540, 1170};

// Links leaving the maker's servers open outside the game; a scenario's frames wait for a
// page being loaded, as headless ones do.
WebEngineSettings webEngineSettings(bool frameClock) {
  WebEngineSettings web;
  web.ownOrigins = makerOrigins();
  web.repeatableFrames = frameClock;
  return web;
}

class BrowserServices final : public MachineServices {
 public:
  BrowserServices(Services& services, const MachineContext& c) {
    bound_.make<MemoryClipboard>(services.clipboard);
    http_ = &bound_.make<FetchHttp>(services.http, c.settings.httpTimeoutSeconds);
    web_ = &bound_.make<WebEngine>(services.web, webEngineSettings(c.frameClock));
    // A scenario only says what it would have opened, as a headless run does; a player's
    // links open in a new tab, and the player hears sounds (the browser lets them play after
    // the first tap).
    if (c.frameClock) {
      bound_.make<LoggedAddressOpener>(services.openAddress);
    } else {
      bound_.make<SystemAddressOpener>(services.openAddress);
      bound_.make<MixerSounds>(services.sounds, Resources::assetDir() / "sounds");
    }
    bound_.make<BrowserCameras>(services.cameras);
    bound_.make<BrowserMicrophones>(services.microphones);
    bound_.make<BrowserRecorders>(services.recorders);
  }

  Http& http() override { return *http_; }
  WebEngine& web() override { return *web_; }
  std::shared_ptr<void> bindForWorld(Services& services, World& world) override {
    auto bound = std::make_shared<BoundServices>();
    bound->make<PageMoviePlayer>(services.moviePlayer);
    bound->make<PageGallery>(services.gallery);
    bound->make<PageShareSheet>(services.shareSheet, world);
    return bound;
  }

 private:
  BoundServices bound_;
  FetchHttp* http_ = nullptr;
  WebEngine* web_ = nullptr;
};

}  // namespace

// A scenario plays on a canvas of the device's screen size, on the frame clock; a player's
// canvas fills the page.
OpenedBackend openBackend(const Options& o, const DeviceInfo& device) {
  OpenedBackend opened;
  opened.frameClock = o.scenario.has_value();
  opened.log = opened.frameClock ? LogSinks::Kind::Timed : LogSinks::Kind::Console;
  opened.backend = std::make_unique<WebBackend>(device.screenWidth, device.screenHeight,
                                                kReferenceSize, o.fps, opened.frameClock);
  return opened;
}

std::unique_ptr<MachineServices> bindMachineServices(Services& services,
                                                     const MachineContext& context) {
  return std::make_unique<BrowserServices>(services, context);
}

}  // namespace frente
