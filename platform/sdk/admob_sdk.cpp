/*
 * Simulates AdMob's interstitial, banner and rewarded video. A load passes through servedFor and
 * startLoad; its answer updates the ad's State and raises an event, and an AdSurface draws the
 * result as a card or strip. Interstitial and rewarded video need a fresh load before each show,
 * while a banner shows itself from its load's answer. Interstitials and banners live in
 * shared_ptrs, so that callbacks can hold or watch them; the rewarded video is one object per app
 * run, watched through a token instead.
 */
#include "platform/sdk/admob_sdk.h"

#include "platform/core/class_state.h"
#include "platform/sdk/ad_surface.h"
#include "platform/sdk/simulated_load.h"

namespace engine::sdk::admob {
namespace {

void say(std::string_view text) {
  detail::say(kNetwork, text);
}

// The map is sorted, so pairs come out in key order: npa=1 added before a=b still gives "extras
// a=b npa=1".
std::string extrasText(const AdRequest& request) {
  if (request.extras().empty()) return "no extras";
  std::string text = "extras";
  for (auto& [key, value] : request.extras()) text += " " + key + "=" + value;
  return text;
}

// What the ad shows: the sample ads differ for a non-personalised request.
std::string servedFor(const std::string& unit, const AdRequest& request) {
  // Only the exact value "1" turns personalisation off; a missing key, "0" or "true" leaves it on.
  auto npa = request.extras().find("npa");
  bool personal = npa == request.extras().end() || npa->second != "1";
  return unit + (personal ? "\npersonalised ads" : "\nnon-personalised ads");
}

// The owner is passed weakly, so a pending load does not keep its ad alive. The answers given here
// capture a plain `this`, so the owner must be something that lives no longer than that object.
void startLoad(const std::string& what, const AdRequest& request, std::weak_ptr<const void> owner,
               std::function<void(bool)> answer) {
  say("loading " + what + ", " + extrasText(request));
  detail::startLoad(kNetwork, what, std::move(owner), std::move(answer));
}

std::string failureMessage() {
  return simulatedBehaviour(kNetwork).failureMessage;
}

}  // namespace

// Nothing is stored, so an empty id, a repeated call or no call at all makes no difference to
// later loads.
void MobileAds::Initialize(const std::string& appId) {
  if (appId.empty()) {
    say("started without an app id");
    return;
  }
  say("started with app id " + appId);
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
  // Assigning replaces an earlier value: npa "0" followed by npa "1" sends "1".
  extras_[std::move(key)] = std::move(value);
  return *this;
}

// The request gets its own copy of the extras, so the builder can go on being changed and used for
// further requests.
AdRequest AdRequest::Builder::Build() const {
  AdRequest request;
  request.extras_ = extras_;
  return request;
}

// ---- Interstitial

struct InterstitialAd::State {
  std::string unit;
  // LoadAd enters Loading from either other state, the answer leads to Loaded or back to None, and
  // Show takes Loaded to None.
  enum class Load { None, Loading, Loaded } load = Load::None;
  // Fixed when the load starts, so the card describes the request that filled it.
  std::string served;
  detail::AdSurface card{kNetwork};
};

InterstitialAd::InterstitialAd(std::string adUnitId) : state_(std::make_unique<State>()) {
  state_->unit = std::move(adUnitId);
}

InterstitialAd::~InterstitialAd() = default;

// The constructor is private, which rules out make_shared. Being owned by a shared_ptr from the
// start is what makes weak_from_this and shared_from_this work later.
std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string adUnitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

// Only a running load blocks a new one. Loading over a loaded but unshown ad gives that ad up at
// once, even if the new load then fails.
void InterstitialAd::LoadAd(const AdRequest& request) {
  if (state_->load == State::Load::Loading) {
    say("an interstitial is already loading for " + state_->unit);
    return;
  }
  state_->load = State::Load::Loading;
  state_->served = servedFor(state_->unit, request);
  startLoad("interstitial " + state_->unit, request, weak_from_this(), [this](bool filled) {
    // Set before the events, so a handler already sees the right IsLoaded() and may call Show or
    // LoadAd itself.
    state_->load = filled ? State::Load::Loaded : State::Load::None;
    if (filled) return OnAdLoaded.invoke();
    say("interstitial failed to load: " + failureMessage());
    OnAdFailedToLoad.invoke({failureMessage()});
  });
}

bool InterstitialAd::IsLoaded() const {
  return state_->load == State::Load::Loaded;
}

void InterstitialAd::Show() {
  if (!IsLoaded()) {
    say("the interstitial has not loaded");
    return;
  }
  // Spent before the card is tried: if no world runs and showCard fails, another LoadAd is still
  // needed.
  state_->load = State::Load::None;
  // The card keeps this interstitial alive until it closes.
  auto self = shared_from_this();
  detail::CardLook look;
  look.name = "interstitialAdmob";
  look.title = "AdMob test interstitial";
  look.detail = state_->served;
  look.closeName = "closeInterstitialAdmob";
  // The card is removed before OnAdClosed is queued, so handlers hear of the closing after the
  // removal.
  look.onClose = [self] {
    self->state_->card.remove();
    detail::runLater(kNetwork, 0, self, [self] { self->OnAdClosed.invoke(); });
  };
  look.clickName = "clickInterstitialAdmob";
  std::weak_ptr<InterstitialAd> weak = self;
  // Weak, because holding the ad is the close callback's job. The locked pointer then goes into
  // the queued call and keeps the ad until its event is raised. A tap leaves the card up.
  look.onClick = [weak] {
    if (auto ad = weak.lock())
      detail::runLater(kNetwork, 0, ad, [ad] { ad->OnAdLeavingApplication.invoke(); });
  };
  if (state_->card.showCard(look))
    detail::runLater(kNetwork, 0, self, [self] { self->OnAdOpening.invoke(); });
}

// ---- Banner

struct BannerView::State {
  std::string unit;
  int generation = 0;  // a reload or Destroy makes older answers stale
  detail::AdSurface strip{kNetwork};
};

// Size and position are not used: each enum has a single value, and LoadAd builds the matching
// look itself.
BannerView::BannerView(std::string adUnitId, AdSize, AdPosition)
    : state_(std::make_unique<State>()) {
  state_->unit = std::move(adUnitId);
}

BannerView::~BannerView() = default;

std::shared_ptr<BannerView> BannerView::create(std::string adUnitId, AdSize size,
                                               AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

// A second load is not refused; the counter picks the winner. Two loads in a row take generations
// 1 and 2, and the answer carrying 1 is dropped without an event. A strip already on screen stays
// until a new one replaces it, so a failed reload leaves it there.
void BannerView::LoadAd(const AdRequest& request) {
  int generation = ++state_->generation;
  std::string served = servedFor(state_->unit, request);
  startLoad("banner " + state_->unit, request, weak_from_this(),
            [this, generation, served](bool filled) {
              if (generation != state_->generation) return;
              if (!filled) {
                say("banner failed to load: " + failureMessage());
                return OnAdFailedToLoad.invoke({failureMessage()});
              }
              std::weak_ptr<BannerView> weak = weak_from_this();
              detail::BannerLook look;
              look.name = "bannerAdmob";
              look.title = "AdMob test banner";
              look.detail = served;
              // 320 points are 480 units of the 540-unit canvas. With topPoints left unset, the
              // strip lies on the bottom.
              look.widthPoints = 320;
              // Tapping opens the ad; coming back closes it.
              look.onTap = [weak] {
                if (auto banner = weak.lock())
                  detail::runLater(kNetwork, 0, banner, [banner] {
                    // Nothing really leaves the app, so the whole visit to the ad is played as
                    // three events in a row.
                    banner->OnAdOpening.invoke();
                    banner->OnAdLeavingApplication.invoke();
                    banner->OnAdClosed.invoke();
                  });
              };
              if (state_->strip.showBanner(look)) OnAdLoaded.invoke();
            });
}

// The view stays usable: a later LoadAd takes the next generation and can show a strip again.
void BannerView::Destroy() {
  ++state_->generation;
  state_->strip.remove();
}

// ---- Rewarded video

struct RewardBasedVideoAd::State {
  bool loading = false;
  bool loaded = false;
  std::string served;
  // Outstanding answers and the video's buttons hold on to this; a new app run drops it.
  std::shared_ptr<int> alive = std::make_shared<int>();
  detail::AdSurface video{kNetwork};
};

namespace {

std::unique_ptr<RewardBasedVideoAd> sharedRewarded;
// Dropping the object destroys its State, which expires the token and lets the AdSurface
// destructor remove a video still on screen.
const ClassState resetRewarded{[] { sharedRewarded.reset(); }};

// The sample rewarded unit's reward.
const Reward kReward{"coins", 10};

}  // namespace

RewardBasedVideoAd::RewardBasedVideoAd() : state_(std::make_unique<State>()) {}

RewardBasedVideoAd::~RewardBasedVideoAd() = default;

// Made on first use and again after a reset, so a reference must not be kept from one app run to
// the next.
RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
  if (!sharedRewarded) sharedRewarded.reset(new RewardBasedVideoAd());
  return *sharedRewarded;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
  if (state_->loading) {
    say("a rewarded video is already loading");
    return;
  }
  state_->loading = true;
  // An unshown video is given up here, whether or not the new load succeeds.
  state_->loaded = false;
  state_->served = servedFor(adUnitId, request);
  startLoad("rewarded video " + adUnitId, request, state_->alive, [this](bool filled) {
    state_->loading = false;
    state_->loaded = filled;
    if (filled) return OnAdLoaded.invoke();
    // A failure is only logged, as this class has no event for it; callers can tell by IsLoaded()
    // staying false.
    say("rewarded video failed to load: " + failureMessage());
  });
}

bool RewardBasedVideoAd::IsLoaded() const {
  return state_->loaded;
}

void RewardBasedVideoAd::Show() {
  if (!state_->loaded) {
    say("the rewarded video has not loaded");
    return;
  }
  state_->loaded = false;
  // The card's callbacks capture a plain `this`. The token dies with State, so testing it first
  // keeps them from touching an object that a new run has dropped.
  std::weak_ptr<int> alive = state_->alive;
  detail::CardLook look;
  look.name = "rewardedAdmob";
  look.title = "AdMob test rewarded video";
  look.detail = state_->served;
  look.closeName = "closeRewardedAdmob";
  look.onClose = [this, alive] {
    if (!alive.expired()) state_->video.remove();
  };
  look.videoSeconds = simulatedBehaviour(kNetwork).videoSeconds;
  look.rewarded = true;
  // The one place that raises the reward; onClose only removes the card.
  look.onVideoEnd = [this, alive] {
    if (!alive.expired()) OnAdRewarded.invoke(kReward);
  };
  state_->video.showCard(look);
}

}  // namespace engine::sdk::admob
