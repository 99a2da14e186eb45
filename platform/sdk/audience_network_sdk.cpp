/*
 * Simulates Audience Network's banner, interstitial and rewarded video, which report through
 * callbacks the app assigns to the ad. Each ad's State pairs an AdCore, holding the rules for
 * registration, loading and disposal, with an AdSurface that draws. LoadAd goes through
 * AdCore::load, whose answer sets the loaded flag and reaches the app through AdCore::call; Show
 * asks ready() or take() before putting anything on screen. Register has to come before a callback
 * is due, or that callback is dropped with a log line. Dispose is final: the ad neither loads nor
 * shows afterwards.
 */
#include "platform/sdk/audience_network_sdk.h"

#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/sdk/ad_surface.h"
#include "platform/sdk/simulated_load.h"

namespace engine::sdk::audience_network {
namespace {

constexpr float kReferenceHeight = 1170;  // canvas units of the phone the layouts are made for

void say(std::string_view text) {
  detail::say(kNetwork, text);
}

// Put on the object an ad is registered with; its callbacks run only while it lives.
class AdHandler : public Component {
 public:
  // The component holds the lasting reference and ads keep weak ones, so the token expires when
  // the component is destroyed.
  std::shared_ptr<AdHandler*> token = std::make_shared<AdHandler*>(this);
};

// What the three kinds of ad share: registration, one load at a time, disposal.
struct AdCore {
  explicit AdCore(std::string placementId) : placement(std::move(placementId)) {}

  std::string placement;
  // Weak, so an ad never prolongs the life of the object it is registered with.
  std::weak_ptr<AdHandler*> handler;
  bool registered = false;
  bool disposed = false;
  bool loaded = false;
  int generation = 0;  // a new load or Dispose makes older answers stale

  // An existing handler is reused, so several ads can share one object. Registering again with
  // another object moves this ad's callbacks there.
  void registerWith(GameObject& owner) {
    auto* h = owner.GetComponent<AdHandler>();
    if (!h) h = &owner.AddComponent<AdHandler>();
    handler = h->token;
    registered = true;
  }

  // Also writes the refusal to the log, so call it once per attempt.
  bool usable(std::string_view action) const {
    if (disposed) say("cannot " + std::string(action) + " " + placement + ": it was disposed");
    return !disposed;
  }

  // Runs a callback through the registered object. A copy runs: it may dispose its own ad.
  template <class F, class... A>
  void call(const F& callback, const A&... args) const {
    auto h = handler.lock();
    // Two cases count as gone: the component no longer exists, or it still does but its object is
    // already marked destroyed.
    if (!h || (*h)->gameObject().destroyed()) {
      say(registered ? "the object " + placement + " was registered with is gone"
                     : placement + " is not registered with an object, its callback is dropped");
      return;
    }
    // An unassigned callback is skipped without a log line.
    if (F copy = callback) copy(args...);
  }

  void load(std::string_view kind, std::weak_ptr<const void> owner, std::function<void()> didLoad,
            std::function<void(const std::string&)> didFail) {
    if (!usable("load")) return;
    // Cleared at once, so an ad that was ready cannot be shown again until the new answer comes.
    loaded = false;
    // A second load replaces the first instead of being refused. If a load takes generation 1 and
    // Dispose then raises the count to 2, the answer carrying 1 is dropped and neither callback
    // runs.
    int current = ++generation;
    detail::startLoad(kNetwork, std::string(kind) + " " + placement, std::move(owner),
                      [this, current, didLoad, didFail](bool filled) {
                        if (current != generation) return;
                        // Set before didLoad, so the app may call Show from inside its loaded
                        // callback.
                        loaded = filled;
                        if (filled) return didLoad();
                        std::string message = simulatedBehaviour(kNetwork).failureMessage;
                        say(placement + " failed to load: " + message);
                        didFail(message);
                      });
  }

  // Leaves the ad loaded, which is what a banner needs; take() is the variant for ads that one
  // load lets show once. Each refusal logs its reason.
  bool ready() const {
    if (!usable("show")) return false;
    if (!loaded) say(placement + " is not loaded");
    return loaded;
  }

  // True when a loaded ad may show now; it then counts as shown.
  bool take() {
    if (!ready()) return false;
    // Spent before the caller tries to draw, so a show that fails for want of a world still needs
    // a new load.
    loaded = false;
    return true;
  }

  void dispose() {
    disposed = true;
    loaded = false;
    // Makes a pending answer stale, so a disposed ad cannot become loaded again.
    ++generation;
  }
};

}  // namespace

// In points, the unit that AdView::Show takes. Without a world the reference height gives 1170 /
// 1.5 = 780, and a 50-point banner shown at 730 would then end exactly at the bottom edge.
double AdUtility::height() {
  World* world = services().world;
  return (world ? world->canvasSize().y : kReferenceHeight) / detail::kUnitsPerPoint;
}

// ---- Banner view

struct AdView::State {
  explicit State(std::string placementId) : core(std::move(placementId)) {}
  AdCore core;
  // Kept per ad, not per load: a reload does not clear it.
  bool impressionLogged = false;
  detail::AdSurface strip{kNetwork};
};

// The size is not used; the look built in Show leaves the width at 0, which means the whole
// screen's width.
AdView::AdView(std::string placementId, AdSize)
    : state_(std::make_unique<State>(std::move(placementId))) {}

AdView::~AdView() = default;

std::shared_ptr<AdView> AdView::create(std::string placementId, AdSize size) {
  return std::shared_ptr<AdView>(new AdView(std::move(placementId), size));
}

void AdView::Register(GameObject& owner) {
  state_->core.registerWith(owner);
}

// The callback members are read when the answer arrives, so the app may assign or replace them
// after calling this.
void AdView::LoadAd() {
  state_->core.load(
      "banner", weak_from_this(), [this] { state_->core.call(AdViewDidLoad); },
      [this](const std::string& error) { state_->core.call(AdViewDidFailWithError, error); });
}

bool AdView::Show(double y) {
  // A banner stays loaded while it shows: Show again moves it.
  if (!state_->core.ready()) return false;
  std::weak_ptr<AdView> weak = weak_from_this();
  detail::BannerLook look;
  look.name = "bannerFacebook";
  look.title = "Audience Network test banner";
  look.detail = state_->core.placement;
  // The distance in points from the top of the screen to the banner's upper edge.
  look.topPoints = static_cast<float>(y);
  // The strip only watches the view. Once a tap has locked it, the queued call holds it until the
  // click callback has run.
  look.onTap = [weak] {
    if (auto view = weak.lock())
      detail::runLater(kNetwork, 0, view,
                       [view] { view->state_->core.call(view->AdViewDidClick); });
  };
  if (!state_->strip.showBanner(look)) return false;
  // exchange returns the old flag while setting it, so the first successful Show reports an
  // impression and later ones, which only move the banner, do not. A Show that failed above leaves
  // the flag alone.
  if (!std::exchange(state_->impressionLogged, true))
    detail::runLater(kNetwork, 0, weak, [this] { state_->core.call(AdViewWillLogImpression); });
  return true;
}

// The strip goes too. A call still queued for this view finds its callback empty and does nothing.
void AdView::Dispose() {
  state_->core.dispose();
  AdViewDidLoad = nullptr;
  AdViewDidFailWithError = nullptr;
  AdViewWillLogImpression = nullptr;
  AdViewDidClick = nullptr;
  state_->strip.remove();
}

// ---- Interstitial

struct InterstitialAd::State {
  explicit State(std::string placementId) : core(std::move(placementId)) {}
  AdCore core;
  detail::AdSurface card{kNetwork};
};

InterstitialAd::InterstitialAd(std::string placementId)
    : state_(std::make_unique<State>(std::move(placementId))) {}

InterstitialAd::~InterstitialAd() = default;

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string placementId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(placementId)));
}

void InterstitialAd::Register(GameObject& owner) {
  state_->core.registerWith(owner);
}

void InterstitialAd::LoadAd() {
  state_->core.load(
      "interstitial", weak_from_this(), [this] { state_->core.call(InterstitialAdDidLoad); },
      [this](const std::string& error) {
        state_->core.call(InterstitialAdDidFailWithError, error);
      });
}

bool InterstitialAd::Show() {
  // Not loaded, already shown and disposed all end here with false, after a log line.
  if (!state_->core.take()) return false;
  // The card keeps this interstitial alive until it closes.
  auto self = shared_from_this();
  detail::CardLook look;
  look.name = "interstitialFacebook";
  look.title = "Audience Network test interstitial";
  look.detail = state_->core.placement;
  look.closeName = "closeInterstitialFacebook";
  // Takes the card down first, then queues the callback. The captured pointer keeps the ad alive
  // for both, even if the app has dropped its own.
  look.onClose = [self] {
    self->state_->card.remove();
    detail::runLater(kNetwork, 0, self,
                     [self] { self->state_->core.call(self->InterstitialAdWillClose); });
  };
  // No impression is reported for a card that never appeared.
  if (!state_->card.showCard(look)) return false;
  detail::runLater(kNetwork, 0, self,
                   [self] { self->state_->core.call(self->InterstitialAdWillLogImpression); });
  return true;
}

// Disposing while the card is up removes it without InterstitialAdWillClose, as that callback has
// been cleared by then.
void InterstitialAd::Dispose() {
  state_->core.dispose();
  InterstitialAdDidLoad = nullptr;
  InterstitialAdWillLogImpression = nullptr;
  InterstitialAdWillClose = nullptr;
  InterstitialAdDidFailWithError = nullptr;
  state_->card.remove();
}

// ---- Rewarded video

struct RewardedVideoAd::State {
  explicit State(std::string placementId) : core(std::move(placementId)) {}
  AdCore core;
  detail::AdSurface video{kNetwork};
};

RewardedVideoAd::RewardedVideoAd(std::string placementId)
    : state_(std::make_unique<State>(std::move(placementId))) {}

RewardedVideoAd::~RewardedVideoAd() = default;

std::shared_ptr<RewardedVideoAd> RewardedVideoAd::create(std::string placementId) {
  return std::shared_ptr<RewardedVideoAd>(new RewardedVideoAd(std::move(placementId)));
}

void RewardedVideoAd::Register(GameObject& owner) {
  state_->core.registerWith(owner);
}

void RewardedVideoAd::LoadAd() {
  state_->core.load(
      "rewarded video", weak_from_this(), [this] { state_->core.call(RewardedVideoAdDidLoad); },
      [this](const std::string& error) {
        state_->core.call(RewardedVideoAdDidFailWithError, error);
      });
}

// Works like InterstitialAd::Show, with a countdown and a tappable card added.
bool RewardedVideoAd::Show() {
  if (!state_->core.take()) return false;
  auto self = shared_from_this();
  std::weak_ptr<RewardedVideoAd> weak = self;
  detail::CardLook look;
  look.name = "rewardedFacebook";
  look.title = "Audience Network test rewarded video";
  look.detail = state_->core.placement;
  look.closeName = "closeRewardedFacebook";
  look.onClose = [self] {
    self->state_->video.remove();
    detail::runLater(kNetwork, 0, self,
                     [self] { self->state_->core.call(self->RewardedVideoAdDidClose); });
  };
  look.clickName = "clickRewardedFacebook";
  // Weak, unlike onClose, which already keeps the ad alive while the card is up. A tap reports the
  // click and leaves the video on screen.
  look.onClick = [weak] {
    if (auto ad = weak.lock())
      detail::runLater(kNetwork, 0, ad,
                       [ad] { ad->state_->core.call(ad->RewardedVideoAdDidClick); });
  };
  // No onVideoEnd is set, so the end of the countdown raises no callback, and
  // RewardedVideoAdDidClose does not say whether it was reached.
  look.videoSeconds = simulatedBehaviour(kNetwork).videoSeconds;
  look.rewarded = true;
  if (!state_->video.showCard(look)) return false;
  detail::runLater(kNetwork, 0, self,
                   [self] { self->state_->core.call(self->RewardedVideoAdWillLogImpression); });
  return true;
}

// Closing by Dispose is silent: the callbacks are emptied before the video is removed, so
// RewardedVideoAdDidClose does not run.
void RewardedVideoAd::Dispose() {
  state_->core.dispose();
  RewardedVideoAdDidLoad = nullptr;
  RewardedVideoAdDidFailWithError = nullptr;
  RewardedVideoAdWillLogImpression = nullptr;
  RewardedVideoAdDidClick = nullptr;
  RewardedVideoAdDidClose = nullptr;
  state_->video.remove();
}

}  // namespace engine::sdk::audience_network
