#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/simulated_network.h"

namespace engine {
class GameObject;
}

// The Audience Network client library, simulated; see simulated_network.h for how simulated
// networks behave. Each ad is created for a placement id, registered with an object of the
// scene (its callbacks are delivered only while that object lives: register the adapter's own
// object), loaded, shown and disposed. Callbacks are plain fields, set before loading; a
// disposed ad delivers nothing more and drops its callbacks.
namespace engine::sdk::audience_network {

inline constexpr SimulatedNetwork kNetwork{"Audience Network"};

enum class AdSize { BannerHeight50 };  // full width, 50 points high

class AdUtility {
 public:
  // Screen height in the library's points (the canvas height of the running World).
  static double height();
};

// A banner view; once loaded, Show(y) puts its top edge y points below the top of the screen
// (object "bannerFacebook"; tapping it is a click).
class AdView : public std::enable_shared_from_this<AdView> {
 public:
  static std::shared_ptr<AdView> create(std::string placementId, AdSize size);
  ~AdView();  // as Dispose()
  AdView(const AdView&) = delete;
  AdView& operator=(const AdView&) = delete;

  std::function<void()> AdViewDidLoad;
  std::function<void(const std::string& error)> AdViewDidFailWithError;
  std::function<void()> AdViewWillLogImpression;  // after Show, once per view
  std::function<void()> AdViewDidClick;

  void Register(GameObject& owner);
  void LoadAd();
  // False (and a log line) when not loaded.
  bool Show(double y);
  void Dispose();

 private:
  AdView(std::string placementId, AdSize size);
  struct State;
  std::unique_ptr<State> state_;
};

// An interstitial, shown as a full-screen card (close button "closeInterstitialFacebook"). Each
// load serves one show. A shown one stays on screen until closed (or disposed), also after its
// owner dropped it.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> create(std::string placementId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  std::function<void()> InterstitialAdDidLoad;
  std::function<void()> InterstitialAdWillLogImpression;  // the card is on screen
  std::function<void()> InterstitialAdWillClose;          // its close button was tapped
  std::function<void(const std::string& error)> InterstitialAdDidFailWithError;

  void Register(GameObject& owner);
  void LoadAd();
  // False (and a log line) when not loaded or already shown.
  bool Show();
  void Dispose();

 private:
  explicit InterstitialAd(std::string placementId);
  struct State;
  std::unique_ptr<State> state_;
};

// A rewarded video: shown, it plays with a countdown (close button "closeRewardedFacebook",
// tapping the video "clickRewardedFacebook" is a click). Each load serves one show. The
// impression is logged as soon as it shows; the close button works at any time.
class RewardedVideoAd : public std::enable_shared_from_this<RewardedVideoAd> {
 public:
  static std::shared_ptr<RewardedVideoAd> create(std::string placementId);
  ~RewardedVideoAd();
  RewardedVideoAd(const RewardedVideoAd&) = delete;
  RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

  std::function<void()> RewardedVideoAdDidLoad;
  std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
  std::function<void()> RewardedVideoAdWillLogImpression;
  std::function<void()> RewardedVideoAdDidClick;
  std::function<void()> RewardedVideoAdDidClose;

  void Register(GameObject& owner);
  void LoadAd();
  // False (and a log line) when not loaded or already shown.
  bool Show();
  void Dispose();

 private:
  explicit RewardedVideoAd(std::string placementId);
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::sdk::audience_network
