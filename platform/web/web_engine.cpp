#include "platform/web/web_engine.h"

#include <glib.h>

#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/web/web_process_guard.h"
#include "platform/web/wpe_library.h"

// The web engine and GLib keep a few allocations for the life of the process on purpose (type
// registrations, the backend loader, font caches); the leak checker of sanitizer builds is told
// to leave those alone.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgio-2.0.so\n"
         "leak:libWPEWebKit-1.1.so\nleak:libwpe-1.0.so\nleak:libWPEBackend-fdo-1.0.so\n"
         "leak:libfontconfig.so\nleak:libgnutls.so\nleak:libgcrypt.so\n";
}

namespace engine {
namespace {

// The backend is named once per process, before WebKit starts anything: WebKit hands it to
// every web process it launches. The libraries themselves are opened here, with the first page.
bool loadBackendOnce(std::string& why) {
  const WpeLibrary* wpe = WpeLibrary::open(why);
  if (!wpe) return false;
  static const bool loaded = [wpe] {
    if (!wpe->wpe_loader_init("libWPEBackend-fdo-1.0.so.1")) return false;
    wpe->wpe_fdo_initialize_shm();  // frames come as wl_shm buffers: no EGL in the game's process
    return true;
  }();
  if (!loaded) why = "the WPE backend library libWPEBackend-fdo-1.0.so.1 did not load";
  return loaded;
}

constexpr int kPumpSteps = 64;

}  // namespace

WebEngine::WebEngine(WebEngineSettings settings) : settings_(std::move(settings)) {}

WebEngine::~WebEngine() {
  // Pages normally die with their views before this; those left are only closed here.
  for (WebPage* page : std::set<WebPage*>(pages_)) {
    page->closeNative();
    page->engine_ = nullptr;
  }
  pages_.clear();
  if (state_ == State::Started) {
    // Let WebKit see its processes out: they end once their last view and context are gone.
    int64_t until = wpe().g_get_monotonic_time() + 500'000;
    while (wpe().g_get_monotonic_time() < until) {
      if (!wpe().g_main_context_iteration(nullptr, FALSE)) wpe().g_usleep(2000);
    }
  }
  guard_.reset();  // whatever did not end by itself is killed now
  restoreEnvironment();
}

bool WebEngine::start() {
  if (state_ == State::Absent) {
    Log::warning("web view: no web engine in this run");
    return false;
  }
  if (state_ != State::NotStarted) return state_ == State::Started;
  std::string why;
  std::error_code error;
  for (const auto& folder : {settings_.dataFolder, settings_.cacheFolder}) {
    if (folder.empty()) {
      why = "no data or cache folder was given";
    } else if (!std::filesystem::create_directories(folder, error) && error) {
      why = "cannot create " + folder.string() + ": " + error.message();
    }
    if (!why.empty()) break;
  }
  if (why.empty()) {
    guard_ = std::make_shared<WebProcessGuard>();
    pointEnvironmentAtGameFolders();
    loadBackendOnce(why);
  }
  if (!why.empty()) {
    Log::error("web view: the web engine could not start: " + why);
    state_ = State::Failed;
    return false;
  }
  state_ = State::Started;
  return true;
}

// Web processes inherit the game's environment when WebKit launches them. Everything they write
// (shader and font caches, storage) then lands in the game's folders. The old values come back
// when the engine goes, so the rest of the process is not affected for longer than needed.
void WebEngine::pointEnvironmentAtGameFolders() {
  const std::string data = settings_.dataFolder.string();
  const std::string cache = settings_.cacheFolder.string();
  const std::pair<const char*, std::string> values[] = {
      {"HOME", data},
      {"XDG_DATA_HOME", (settings_.dataFolder / "share").string()},
      {"XDG_CONFIG_HOME", (settings_.dataFolder / "config").string()},
      {"XDG_STATE_HOME", (settings_.dataFolder / "state").string()},
      {"XDG_CACHE_HOME", cache},
      // The software rasteriser of the web process takes every core otherwise.
      {"LP_NUM_THREADS", std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "2"},
      // No accessibility bus on a game machine: WebKit need not look for one.
      {"NO_AT_BRIDGE", "1"},
      // What the guard knows this run's web processes by.
      {WebProcessGuard::kVariable, guard_->mark()},
  };
  for (const auto& [name, value] : values) {
    const char* old = std::getenv(name);
    savedEnvironment_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    setenv(name, value.c_str(), 1);
  }
}

void WebEngine::restoreEnvironment() {
  for (const auto& [name, value] : savedEnvironment_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  savedEnvironment_.clear();
}

std::unique_ptr<WebPage> WebEngine::openPage(int width, int height, WebPage::Callbacks callbacks) {
  std::unique_ptr<WebPage> page(new WebPage(*this, width, height, std::move(callbacks)));
  pages_.insert(page.get());
  if (start()) page->open();
  return page;
}

void WebEngine::forget(WebPage& page) {
  pages_.erase(&page);
}

void WebEngine::pump() {
  if (state_ == State::Started) {
    for (int i = 0; i < kPumpSteps && wpe().g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    for (WebPage* page : pages_) page->completeFrame();
  }
  // Callbacks may open and close pages: walk a copy, skipping pages closed meanwhile.
  for (WebPage* page : std::set<WebPage*>(pages_)) {
    if (pages_.count(page)) page->deliver();
  }
}

void WebEngine::settle() {
  if (!settings_.repeatableFrames || state_ != State::Started) return;
  const int64_t start = wpe().g_get_monotonic_time();
  const int64_t bound = start + static_cast<int64_t>(settings_.settleSeconds * 1e6);
  for (;;) {
    const int64_t now = wpe().g_get_monotonic_time();
    bool waiting = false;
    for (WebPage* page : pages_) {
      if (page->loadSettling() && !page->settled(now)) waiting = true;
    }
    if (!waiting) return;
    if (now >= bound) {
      for (WebPage* page : pages_) {
        if (!page->loadSettling() || page->settled(now)) continue;
        Log::warning("web view: no painted page after " + std::to_string(settings_.settleSeconds) +
                     " s: " + page->url());
        page->giveUpSettling();
      }
      return;
    }
    if (!wpe().g_main_context_iteration(nullptr, FALSE)) wpe().g_usleep(1000);
    for (WebPage* page : pages_) page->completeFrame();
  }
}

}  // namespace engine
