#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sdk/simulated_network.h"

#include "platform/core/event.h"

// The AdMob client library (Google Mobile Ads), simulated; see simulated_network.h for how
// simulated networks behave. Events are engine::Event: a handler stays attached while its
// Subscription lives, so keep the subscriptions as long as the ad object they belong to.
namespace engine::sdk::admob {

inline constexpr SimulatedNetwork kNetwork{"AdMob"};

class MobileAds {
 public:
  // Starts the service with the app's AdMob id. Loads do not wait for it.
  static void Initialize(const std::string& appId);
};

// What a load asks for. An extra "npa" = "1" asks for non-personalised ads.
class AdRequest {
 public:
  class Builder {
   public:
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const;

   private:
    std::map<std::string, std::string> extras_;
  };

  const std::map<std::string, std::string>& extras() const { return extras_; }

 private:
  std::map<std::string, std::string> extras_;
};

enum class AdSize { Banner };  // the standard 320x50 banner
enum class AdPosition { Bottom };

struct AdFailedToLoadEventArgs {
  std::string Message;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

// One interstitial. Each load serves one show; a load while one runs is ignored. A shown
// interstitial stays alive until its card is closed, also after its owner dropped it, and goes
// on raising its events.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> create(std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  Event<> OnAdLoaded;
  Event<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  Event<> OnAdOpening;             // the card is on screen
  Event<> OnAdClosed;              // its close button was tapped
  Event<> OnAdLeavingApplication;  // the card itself was tapped

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Shows the loaded interstitial as a full-screen card (close button
  // "closeInterstitialAdmob", the card "clickInterstitialAdmob"); not loaded: a log line only.
  void Show();

 private:
  explicit InterstitialAd(std::string adUnitId);
  struct State;
  std::unique_ptr<State> state_;
};

// A banner view at the bottom of the screen; it shows itself once loaded (object
// "bannerAdmob", tapping it opens the ad: opening, leaving the app, closed).
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> create(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();  // as Destroy()
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  Event<> OnAdLoaded;
  Event<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  // Loads (or reloads) the banner.
  void LoadAd(const AdRequest& request);
  // Removes the banner from the screen; a pending load never answers.
  void Destroy();

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  struct State;
  std::unique_ptr<State> state_;
};

// The service's single rewarded-video object, shared by the whole app (one per app run).
// Showing plays a video with a countdown (close button "closeRewardedAdmob"); the reward is
// earned when the countdown reaches its end, closing earlier earns nothing.
class RewardBasedVideoAd {
 public:
  static RewardBasedVideoAd& Instance();
  ~RewardBasedVideoAd();
  RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
  RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

  Event<> OnAdLoaded;
  Event<const Reward&> OnAdRewarded;

  // Loads a video for the unit; ignored (with a log line) while one is loading.
  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  // Plays the loaded video; not loaded: a log line only.
  void Show();

 private:
  RewardBasedVideoAd();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::sdk::admob
