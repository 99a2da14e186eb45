#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The app-events SDK, simulated: a phone runs the social network's library, which this desktop
// cannot. It starts when asked (its completion arrives from the frame loop), counts app
// activations, records the events the app logs, and can cover the game with a screen of its own
// (as the real one does for its dialogs), telling the app that the game is hidden and then shown
// again. Waits run on unscaled time. The library is a class-level service: every app run starts
// it afresh. Without a running World it writes a log line and never completes.
namespace engine::sdk::appevents {

using InitDelegate = std::function<void()>;
using HideUnityDelegate = std::function<void(bool isGameShown)>;

// How the library behaves in a run; set at start-up from the build settings.
struct AppEventsBehaviour {
  bool initialises = true;   // false: Init completes, but the library has not started
  double initSeconds = 0.2;  // unscaled seconds from Init to its completion
  // When set, the library covers the game this many unscaled seconds after it started, for
  // coverSeconds.
  std::optional<double> coverAtSeconds;
  double coverSeconds = 3;
};
void setAppEventsBehaviour(AppEventsBehaviour behaviour);
const AppEventsBehaviour& appEventsBehaviour();

struct AppEvent {
  std::string name;
  std::optional<float> valueToSum;
  std::map<std::string, std::string> parameters;
};

class FB {
 public:
  static bool IsInitialized();
  // Starts the library. onInitComplete runs once, from the frame loop, when starting is over;
  // IsInitialized() then says whether it worked. onHideUnity is kept for the rest of the run. A
  // second Init while the first is under way or done is ignored, with a log line.
  static void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity);
  // The app-activation event; ignored (with a log line) before the library has started.
  static void ActivateApp();
  static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                          const std::map<std::string, std::string>& parameters);

  // Covers the game with the library's screen (object "appEventsScreen", its button
  // "closeAppEvents") for `seconds` of unscaled time or until that button is pressed: the hide
  // handler hears false now and true when the screen goes. Ignored before the library has
  // started or while it covers already.
  static void Cover(double seconds);
  static bool covering();

  // What the library has recorded in this run.
  static int activations();
  static const std::vector<AppEvent>& loggedEvents();
};

}  // namespace engine::sdk::appevents
