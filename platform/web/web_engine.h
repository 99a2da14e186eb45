#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/web/web_page.h"

namespace engine {

class WebProcessGuard;

struct WebEngineSettings {
  // The web engine's processes get HOME and their XDG data and config folders here, and their
  // XDG cache folder in cacheFolder, so they never write into the player's home elsewhere.
  std::filesystem::path dataFolder;
  std::filesystem::path cacheFolder;
  // Origins ("http://127.0.0.1:47801") whose pages stay in the view when a link leads there.
  // Pages the game itself loads always open; links to any other origin go to openOutside.
  std::vector<std::string> ownOrigins;
  // Empty: services().openAddress.
  std::function<void(const std::string& url)> openOutside;
  // Headless runs: the frame after a load waits, at most settleSeconds, until the page has
  // painted and gone quiet, and a user stylesheet switches CSS animations and transitions off,
  // so screenshots come out the same every time.
  bool repeatableFrames = false;
  double settleSeconds = 5.0;
  // The player's languages, most wanted first ("es-ES"): what pages see as navigator.language
  // and what the engine asks servers for. Empty: the engine's own default.
  std::vector<std::string> languages;
};

// The in-game web engine of one app run (WPE WebKit with frames in shared memory: no display
// and no GPU needed), as services().web. It starts with the first page, so a run that never
// opens one starts no web process. The frame loop calls pump() once per frame and settle()
// before drawing.
class WebEngine {
 public:
  explicit WebEngine(WebEngineSettings settings);
  // Closes the pages still open and gives their processes a moment to end.
  ~WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  // A new page of width x height pixels. When the engine cannot start (logged once), the page
  // still exists but shows nothing, and every load reports a failure.
  std::unique_ptr<WebPage> openPage(int width, int height, WebPage::Callbacks callbacks);

  // Never blocks: runs what the web engine has ready and delivers the pages' callbacks.
  void pump();
  // With repeatableFrames, waits (bounded) until every page whose load is under way has painted.
  void settle();
  // The browser's page, which cannot wait inside a frame, holds its next frames instead while
  // this says so: with repeatableFrames, a page's load or its answer to a tap is under way and
  // its frame has said nothing yet (at most settleSeconds).
  bool settling() const;

  bool started() const { return state_ == State::Started; }
  size_t openPages() const { return pages_.size(); }
  const WebEngineSettings& settings() const { return settings_; }
  // Changes reach the pages opened afterwards.
  WebEngineSettings& settings() { return settings_; }

  // The page-to-app bridge: pages call window.webkit.messageHandlers.<kBridge>.postMessage(text).
  static constexpr const char* kBridge = "frente";

  // Hands a link that leaves the page's origins to the system.
  void openOutside(const std::string& url) const;

  // A run without a web engine: pages stay empty and every load fails.
  static WebEngine& none();

 private:
  friend class WebPage;
  enum class State { NotStarted, Started, Failed, Absent };
  bool start();
  void pointEnvironmentAtGameFolders();
  void restoreEnvironment();
  void forget(WebPage& page);

  WebEngineSettings settings_;
  State state_ = State::NotStarted;
  std::set<WebPage*> pages_;
  std::map<std::string, std::optional<std::string>> savedEnvironment_;
  // Shared, so that the page build, which has no guard, need not know its type.
  std::shared_ptr<WebProcessGuard> guard_;
};

}  // namespace engine
