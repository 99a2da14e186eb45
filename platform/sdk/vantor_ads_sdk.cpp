/*
 * Runs the simulated library as one Service object, built on first use and dropped on reset. Load
 * moves a placement from absent to Loading to Ready, Show takes it out again and plays it on the
 * video surface, and results go to the listeners through tell() from the frame loop. The banner
 * has its own surface and answers through the callbacks given with its load. Delayed work and the
 * video's buttons are tied to the Service's alive token, so nothing from a dropped Service acts on
 * the next one.
 */
#include "platform/sdk/vantor_ads_sdk.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "platform/core/class_state.h"
#include "platform/sdk/ad_surface.h"
#include "platform/sdk/simulated_load.h"

namespace engine::sdk::vantor {
namespace {

void say(std::string_view text) {
  detail::say(kNetwork, text);
}

// The library's state for one app run.
struct Service {
  bool started = false;
  bool testMode = false;
  std::vector<std::shared_ptr<VantorAdsListener>> listeners;
  enum class Placement { Loading, Ready };
  std::map<std::string, Placement> placements;  // absent: not loaded
  bool videoComplete = false;
  BannerPosition bannerPosition = BannerPosition::BottomLeft;
  std::string bannerLoaded;  // the loaded banner placement, empty: none
  // Outstanding answers and the ads' buttons hold on to this; a new app run drops it.
  std::shared_ptr<int> alive = std::make_shared<int>();
  detail::AdSurface video{kNetwork};
  detail::AdSurface banner{kNetwork};
};

std::unique_ptr<Service> current;
const ClassState resetService{[] { current.reset(); }};

Service& service() {
  if (!current) current = std::make_unique<Service>();
  return *current;
}

using Notice = std::function<void(VantorAdsListener&)>;

void notify(const Notice& notice) {
  // The copy also keeps each listener alive during the round; one added meanwhile first hears the
  // next notice.
  auto listeners = service().listeners;  // a listener may add another
  for (auto& listener : listeners) notice(*listener);
}

// Tells the listeners from the frame loop, in order.
void tell(std::vector<Notice> notices) {
  // One routine carries the whole list, so the notices cannot be split over frames or swap order.
  // The listeners are looked up when it runs, so one added after this call but before that frame
  // is told too.
  detail::runLater(kNetwork, 0, service().alive, [notices = std::move(notices)] {
    for (auto& notice : notices) notify(notice);
  });
}

Notice errorNotice(const std::string& message) {
  // The log line is written at once, inside the caller's call; the listeners hear the message only
  // when the returned notice is run.
  say(message);
  return [message](VantorAdsListener& l) { l.OnVantorAdsDidError(message); };
}

std::string failureMessage() {
  return simulatedBehaviour(kNetwork).failureMessage;
}

std::string adTitle(const std::string& kind) {
  return std::string("Vantor Ads ") + (service().testMode ? "test " : "") + kind;
}

void cannotShow(const std::string& placementId, const std::string& why) {
  // With listeners A and B the calls are: A error, B error, A finish, B finish.
  tell({errorNotice(why), [placementId](VantorAdsListener& l) {
          l.OnVantorAdsDidFinish(placementId, ShowResult::Failed);
        }});
}

}  // namespace

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
  Service& s = service();
  if (s.started) {
    say("already started, game id " + gameId + " ignored");
    return;
  }
  // The empty id needs its own test because all_of is true for an empty range. The unsigned char
  // matters as well: isdigit is undefined for negative char values. "123" passes, "12a" does not.
  if (gameId.empty() ||
      !std::all_of(gameId.begin(), gameId.end(), [](unsigned char c) { return std::isdigit(c); })) {
    // The service stays stopped here, so a later call with a valid id can still start it.
    tell({errorNotice("Initialization failed: game id '" + gameId + "' is not a number")});
    return;
  }
  s.started = true;
  s.testMode = testMode;
  say("started with game id " + gameId + (testMode ? " in test mode" : ""));
}

void Advertisement::AddListener(std::shared_ptr<VantorAdsListener> listener) {
  if (listener) service().listeners.push_back(std::move(listener));
}

void Advertisement::Load(const std::string& placementId) {
  Service& s = service();
  if (!s.started) {
    tell({errorNotice("Vantor Ads is not initialized, placement " + placementId + " cannot load")});
    return;
  }
  if (s.placements.count(placementId)) {
    say("placement " + placementId + " is already loading or ready");
    return;
  }
  // Marked before the answer comes, so a second Load of the same placement during the delay is
  // turned away above.
  s.placements[placementId] = Service::Placement::Loading;
  detail::startLoad(kNetwork, "placement " + placementId, s.alive, [placementId](bool filled) {
    Service& now = service();
    if (filled) {
      // The state changes before the listeners are told, so one may call Show from
      // OnVantorAdsReady, or Load again from the error notice, and find the placement as reported.
      now.placements[placementId] = Service::Placement::Ready;
      return notify([placementId](VantorAdsListener& l) { l.OnVantorAdsReady(placementId); });
    }
    now.placements.erase(placementId);
    notify(errorNotice(failureMessage()));
  });
}

bool Advertisement::IsReady(const std::string& placementId) {
  auto& placements = service().placements;
  auto it = placements.find(placementId);
  return it != placements.end() && it->second == Service::Placement::Ready;
}

void Advertisement::Show(const std::string& placementId) {
  Service& s = service();
  if (!IsReady(placementId))
    return cannotShow(placementId, "Placement " + placementId + " is not ready");
  if (s.video.shown()) return cannotShow(placementId, "An ad is already showing");
  // Each load serves one show. This comes after both refusals, so a ready placement turned away
  // because another ad is showing stays ready.
  s.placements.erase(placementId);
  // Cleared for each show, or a video watched to its end would make the next one count as Finished
  // even if closed early.
  s.videoComplete = false;
  std::weak_ptr<int> alive = s.alive;
  detail::CardLook look;
  look.name = "videoVantor";
  look.title = adTitle("video");
  look.detail = "Placement " + placementId;
  look.closeName = "closeVideoVantor";
  look.onClose = [alive, placementId] {
    // Tested before service() is called, since that would otherwise create or change the Service
    // of a later run.
    if (alive.expired()) return;
    Service& now = service();
    now.video.remove();
    // Closing before onVideoEnd has run finds videoComplete false and gives Skipped; closing after
    // it gives Finished.
    ShowResult result = now.videoComplete ? ShowResult::Finished : ShowResult::Skipped;
    tell({[placementId, result](VantorAdsListener& l) {
      l.OnVantorAdsDidFinish(placementId, result);
    }});
  };
  look.videoSeconds = simulatedBehaviour(kNetwork).videoSeconds;
  look.onVideoEnd = [alive] {
    if (!alive.expired()) service().videoComplete = true;
  };
  if (s.video.showCard(look))
    tell({[placementId](VantorAdsListener& l) { l.OnVantorAdsDidStart(placementId); }});
}

void Advertisement::Banner::SetPosition(BannerPosition position) {
  service().bannerPosition = position;
}

void Advertisement::Banner::Load(const std::string& placementId, BannerLoadOptions options) {
  Service& s = service();
  auto fail = [options](const std::string& message) {
    say("banner failed to load: " + message);
    if (options.errorCallback) options.errorCallback(message);
  };
  if (!s.started) {
    // Goes through the frame loop so that the error callback does not run inside Load, just as
    // with a load that does not fill.
    detail::runLater(kNetwork, 0, s.alive, [fail] { fail("Vantor Ads is not initialized"); });
    return;
  }
  detail::startLoad(kNetwork, "banner " + placementId, s.alive,
                    [placementId, options, fail](bool filled) {
                      if (!filled) return fail(failureMessage());
                      // Only one banner placement counts as loaded. After "a" and then "b" have
                      // loaded, Show("a") just logs. A load that fails leaves the earlier one in
                      // place.
                      service().bannerLoaded = placementId;
                      if (options.loadCallback) options.loadCallback();
                    });
}

void Advertisement::Banner::Show(const std::string& placementId) {
  Service& s = service();
  if (s.bannerLoaded != placementId) {
    say("banner " + placementId + " is not loaded");
    return;
  }
  detail::BannerLook look;
  look.name = "bannerVantor";
  look.title = adTitle("banner");
  look.detail = "Placement " + placementId;
  look.widthPoints = 320;
  // The position is read here, so a SetPosition call takes effect at the next Show.
  look.horizontalAnchor = s.bannerPosition == BannerPosition::BottomCenter ? 0.5f : 0.f;
  s.banner.showBanner(look);
}

void Advertisement::Banner::Hide() {
  // The loaded placement is remembered, so Show needs no new Load afterwards.
  service().banner.setVisible(false);
}

}  // namespace engine::sdk::vantor
