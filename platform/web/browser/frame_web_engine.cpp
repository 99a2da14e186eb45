// The page's web engine: each web page is an <iframe> of the browser laid over the canvas where
// the view draws it (Module.frenteWeb in app/browser/web_frames.js keeps the frames). A frame's
// page talks to the game with postMessage, as a native page does through its bridge; what it
// sends, and the loads the frames report, wait in the frame's queue until pump() takes them.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "platform/core/log.h"
#include "platform/web/web_engine.h"
#include "platform/web/web_origin.h"

namespace engine {
namespace {

// A page's scripts waiting for their result, by the number the frame echoes back.
std::map<const WebPage*, std::map<int, WebPage::ScriptDone>>& scripts() {
  static std::map<const WebPage*, std::map<int, WebPage::ScriptDone>> waiting;
  return waiting;
}

double idOf(const WebPage* page) {
  return static_cast<double>(reinterpret_cast<uintptr_t>(page));
}

// The next thing the frame has to say, "kind\ntext", or nothing.
bool hasEvents(const WebPage* page) {
  return EM_ASM_INT({ return Module.frenteWeb.pending($0); }, idOf(page)) != 0;
}

std::optional<std::string> nextEvent(const WebPage* page) {
  char* text = reinterpret_cast<char*>(EM_ASM_INT(
      {
        var e = Module.frenteWeb.next($0);
        return e ? stringToNewUTF8(e) : 0;
      },
      idOf(page)));
  if (!text) return std::nullopt;
  std::string event = text;
  std::free(text);
  return event;
}

}  // namespace

WebEngine::WebEngine(WebEngineSettings settings) : settings_(std::move(settings)) {}

WebEngine::~WebEngine() {
  for (WebPage* page : std::set<WebPage*>(pages_)) page->engine_ = nullptr;
}

bool WebEngine::start() {
  if (state_ == State::Absent) {
    Log::warning("web view: no web engine in this run");
    return false;
  }
  state_ = State::Started;
  return true;
}

std::unique_ptr<WebPage> WebEngine::openPage(int width, int height, WebPage::Callbacks callbacks) {
  std::unique_ptr<WebPage> page(new WebPage(*this, width, height, std::move(callbacks)));
  pages_.insert(page.get());
  if (start()) page->open();
  return page;
}

void WebEngine::pump() {
  for (WebPage* page : std::set<WebPage*>(pages_)) {
    if (pages_.count(page)) page->completeFrame();
    if (pages_.count(page)) page->deliver();
  }
}

void WebEngine::settle() {}

// A page that has said something, or waited long enough, lets the next frame run: that frame
// takes what it said, or gives up on it.
bool WebEngine::settling() const {
  const double now = emscripten_get_now() * 1000;
  bool waiting = false;
  for (const WebPage* page : pages_) {
    if (!page->framed_ || !page->loadSettling()) continue;
    if (hasEvents(page) ||
        now - static_cast<double>(page->quietSinceMicros_) > settings_.settleSeconds * 1e6)
      return false;
    waiting = true;
  }
  return waiting;
}

void WebEngine::forget(WebPage& page) {
  pages_.erase(&page);
}

bool WebPage::open() {
  EM_ASM({ Module.frenteWeb.open($0); }, idOf(this));
  framed_ = true;
  setVisible(visible_);
  return true;
}

WebPage::~WebPage() {
  closeNative();
  if (engine_) engine_->forget(*this);
}

void WebPage::closeNative() {
  if (framed_) EM_ASM({ Module.frenteWeb.close($0); }, idOf(this));
  framed_ = false;
  scripts().erase(this);
}

void WebPage::load(const std::string& url) {
  url_ = url;
  if (!framed_) {
    queue([this] {
      if (callbacks_.failed) callbacks_.failed("the web engine is not running (" + url_ + ")");
    });
    return;
  }
  // The pages the game loads stay in the frame, and so do links to their origins.
  std::string origin = webOrigin(url);
  if (!origin.empty() && std::find(origins_.begin(), origins_.end(), origin) == origins_.end())
    origins_.push_back(origin);
  // A scenario's time waits for the page (at most settleSeconds).
  settling_ = engine_ && engine_->settings().repeatableFrames;
  quietSinceMicros_ = static_cast<int64_t>(emscripten_get_now() * 1000);
  std::string allowed;
  for (const std::string& o : origins_) allowed += o + "\n";
  EM_ASM({ Module.frenteWeb.load($0, UTF8ToString($1), UTF8ToString($2)); }, idOf(this),
         url.c_str(), allowed.c_str());
}

void WebPage::evaluate(const std::string& script, ScriptDone done) {
  if (!framed_) {
    if (done) queue([done] { done(false, "the web engine is not running"); });
    return;
  }
  static int lastScript = 0;
  int number = ++lastScript;
  if (done) scripts()[this][number] = std::move(done);
  EM_ASM({ Module.frenteWeb.evaluate($0, $1, UTF8ToString($2)); }, idOf(this), number,
         script.c_str());
}

void WebPage::resize(int width, int height) {
  requestedWidth_ = std::max(width, 1);
  requestedHeight_ = std::max(height, 1);
}

void WebPage::setScale(float scale) {
  scale_ = scale;
}

void WebPage::place(int x, int y) {
  if (framed_)
    EM_ASM({ Module.frenteWeb.place($0, $1, $2, $3, $4); }, idOf(this), x, y, requestedWidth_,
           requestedHeight_);
}

void WebPage::setVisible(bool visible) {
  visible_ = visible;
  if (framed_) EM_ASM({ Module.frenteWeb.show($0, $1); }, idOf(this), visible);
}

// A player's own fingers reach the frame directly; the game's taps (a scenario's) are handed to
// the element under them.
void WebPage::pointerMove(int, int) {}

void WebPage::pointerButton(int x, int y, bool pressed) {
  if (!framed_ || pressed) return;
  bool answers = EM_ASM_INT({ return Module.frenteWeb.tap($0, $1, $2); }, idOf(this), x, y);
  // A scenario's time waits for the page to answer the tap, so what the tap made the page do
  // (a link to follow) comes before the scenario's next steps, as it does for a player.
  if (answers && engine_ && engine_->settings().repeatableFrames) {
    tapAnswerDue_ = true;
    quietSinceMicros_ = static_cast<int64_t>(emscripten_get_now() * 1000);
  }
}

void WebPage::scroll(int, int, float pixels) {
  if (framed_) EM_ASM({ Module.frenteWeb.scroll($0, $1); }, idOf(this), pixels);
}

// Once a frame: the frame is hidden when no view drew it, and what it reported is delivered.
void WebPage::completeFrame() {
  if (!framed_) return;
  EM_ASM({ Module.frenteWeb.endFrame($0); }, idOf(this));
  const double settleMicros = engine_ ? engine_->settings().settleSeconds * 1e6 : 0;
  if (loadSettling() &&
      emscripten_get_now() * 1000 - static_cast<double>(quietSinceMicros_) > settleMicros)
    giveUpSettling();
  while (std::optional<std::string> event = nextEvent(this)) {
    size_t cut = event->find('\n');
    std::string kind = event->substr(0, cut);
    std::string text = cut == std::string::npos ? "" : event->substr(cut + 1);
    if (kind == "loaded" || kind == "failed") settling_ = false;
    if (kind == "loaded") {
      queue([this, text] {
        if (callbacks_.loaded) callbacks_.loaded(text);
      });
    } else if (kind == "failed") {
      queue([this, text] {
        if (callbacks_.failed) callbacks_.failed(text);
      });
    } else if (kind == "message") {
      scriptMessage(text);
    } else if (kind == "tapped") {
      tapAnswerDue_ = false;
    } else if (kind == "result") {
      // "number\nok\nresult"
      size_t a = text.find('\n');
      size_t b = text.find('\n', a == std::string::npos ? a : a + 1);
      if (b == std::string::npos) continue;
      int number = std::atoi(text.substr(0, a).c_str());
      bool ok = text.substr(a + 1, b - a - 1) == "1";
      std::string result = text.substr(b + 1);
      auto& mine = scripts()[this];
      auto found = mine.find(number);
      if (found == mine.end()) continue;
      ScriptDone done = std::move(found->second);
      mine.erase(found);
      queue([done, ok, result] { done(ok, result); });
    } else if (kind == "follow" || kind == "follow-tapped") {
      followLink(text, kind == "follow-tapped");
    } else if (kind == "left") {
      Log::warning("web view: the page went to another address by itself; back to " + text);
    } else if (kind == "left again") {
      Log::warning(
          "web view: the page went to another address by itself again; the view stays "
          "empty (" +
          text + ")");
    }
  }
}

void WebPage::giveUpSettling() {
  Log::warning("web view: " + url_ + (settling_ ? " has not loaded" : " has not answered a tap") +
               " yet; the game goes on");
  settling_ = tapAnswerDue_ = false;
}

// A link the page's bridge handed over: the page's origins stay in the frame; a web, mail or
// store address leaves the game, and only on a player's tap, once for that tap.
void WebPage::followLink(const std::string& url, bool tapped) {
  if (staysInView(url, origins_)) {
    load(url);
  } else if (tapped && mayOpenOutside(url)) {
    queue([this, url] {
      if (engine_) engine_->openOutside(url);
    });
  } else {
    refuseOutside(url);
  }
}

}  // namespace engine
