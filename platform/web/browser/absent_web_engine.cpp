// The page has no web engine of its own yet (WPE WebKit stays native): the run's web engine is
// the absent one, so every page the game opens stays empty and every load fails, through the
// same callbacks, as in a native run without a web engine.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/web/web_engine.h"

namespace engine {

WebEngine::WebEngine(WebEngineSettings settings) : settings_(std::move(settings)) {}

WebEngine::~WebEngine() {
  for (WebPage* page : std::set<WebPage*>(pages_)) page->engine_ = nullptr;
}

WebEngine& WebEngine::none() {
  static WebEngine absent{WebEngineSettings{}};
  absent.state_ = State::Absent;
  return absent;
}

bool WebEngine::start() {
  if (state_ == State::Absent) Log::write("web view: no web engine in this run");
  return false;
}

std::unique_ptr<WebPage> WebEngine::openPage(int width, int height, WebPage::Callbacks callbacks) {
  std::unique_ptr<WebPage> page(new WebPage(*this, width, height, std::move(callbacks)));
  pages_.insert(page.get());
  start();
  return page;
}

void WebEngine::pump() {
  for (WebPage* page : std::set<WebPage*>(pages_)) {
    if (pages_.count(page)) page->deliver();
  }
}

void WebEngine::settle() {}

void WebEngine::forget(WebPage& page) {
  pages_.erase(&page);
}

WebPage::WebPage(WebEngine& engine, int width, int height, Callbacks callbacks)
    : engine_(&engine),
      callbacks_(std::move(callbacks)),
      requestedWidth_(std::max(width, 1)),
      requestedHeight_(std::max(height, 1)) {}

WebPage::~WebPage() {
  if (engine_) engine_->forget(*this);
}

void WebPage::load(const std::string& url) {
  url_ = url;
  queue([this] {
    if (callbacks_.failed) callbacks_.failed("the web engine is not running (" + url_ + ")");
  });
}

void WebPage::evaluate(const std::string&, ScriptDone done) {
  if (done) queue([done] { done(false, "the web engine is not running"); });
}

void WebPage::resize(int width, int height) {
  requestedWidth_ = std::max(width, 1);
  requestedHeight_ = std::max(height, 1);
}

void WebPage::setScale(float scale) {
  scale_ = scale;
}

void WebPage::setVisible(bool visible) {
  visible_ = visible;
}

void WebPage::pointerMove(int, int) {}
void WebPage::pointerButton(int, int, bool) {}
void WebPage::scroll(int, int, float) {}

}  // namespace engine
