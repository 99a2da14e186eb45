#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/simulated_network.h"

// The Vantor Ads client library, simulated; see simulated_network.h for how simulated networks
// behave. The library is one class-level service (reset every app run): started once with the
// game id, it reports full-screen placements to its listeners and shows one banner.
namespace engine::sdk::vantor {

inline constexpr SimulatedNetwork kNetwork{"Vantor Ads"};

enum class ShowResult { Failed, Skipped, Finished };

// Told about every full-screen placement. The library keeps the listeners it is given.
class VantorAdsListener {
 public:
  virtual ~VantorAdsListener() = default;
  virtual void OnVantorAdsReady(const std::string& placementId) = 0;
  // Any failure: starting the service, a load that did not fill, a show of a placement that
  // is not ready.
  virtual void OnVantorAdsDidError(const std::string& message) = 0;
  virtual void OnVantorAdsDidStart(const std::string& placementId) = 0;
  // Finished after the whole video, Skipped when closed earlier, Failed when it could not
  // show.
  virtual void OnVantorAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

enum class BannerPosition { BottomLeft, BottomCenter };  // BottomLeft until set

struct BannerLoadOptions {
  std::function<void()> loadCallback;
  std::function<void(const std::string& message)> errorCallback;
};

class Advertisement {
 public:
  // The game id is a text of decimal digits; any other id is reported to the listeners as an
  // error and leaves the service stopped. With testMode the ads say so.
  static void Initialize(const std::string& gameId, bool testMode);
  static void AddListener(std::shared_ptr<VantorAdsListener> listener);

  // Loads a full-screen placement: ready or an error reaches the listeners.
  static void Load(const std::string& placementId);
  static bool IsReady(const std::string& placementId);
  // Plays a ready placement as a video with a countdown (close button "closeVideoVantor");
  // started, then finished when it is closed. Not ready: an error and a Failed finish.
  static void Show(const std::string& placementId);

  class Banner {
   public:
    static void SetPosition(BannerPosition position);
    // Loads the banner placement; one of the two callbacks answers.
    static void Load(const std::string& placementId, BannerLoadOptions options);
    // Shows the loaded banner (object "bannerVantor"); not loaded: a log line only.
    static void Show(const std::string& placementId);
    // Hides the banner without destroying it; Show brings it back.
    static void Hide();
  };
};

}  // namespace engine::sdk::vantor
