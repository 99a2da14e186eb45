// What the native web engine and the browser's share: the absent engine, a page's making, its
// callbacks waiting for the engine's pump(), and where links leaving its pages go.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/media/address_opener.h"
#include "platform/web/web_engine.h"

namespace engine {

WebEngine& WebEngine::none() {
  static WebEngine absent{WebEngineSettings{}};
  absent.state_ = State::Absent;
  return absent;
}

bool WebEngine::settling() const {
  return std::any_of(pages_.begin(), pages_.end(),
                     [](const WebPage* page) { return page->loadSettling(); });
}

void WebEngine::openOutside(const std::string& url) const {
  if (settings_.openOutside) {
    settings_.openOutside(url);
  } else if (!services().openAddress->open(url)) {
    Log::write("web view: nothing could open " + url);
  }
}

WebPage::WebPage(WebEngine& engine, int width, int height, Callbacks callbacks)
    : engine_(&engine),
      callbacks_(std::move(callbacks)),
      requestedWidth_(std::max(width, 1)),
      requestedHeight_(std::max(height, 1)),
      origins_(engine.settings().ownOrigins) {}

void WebPage::queue(std::function<void()> call) {
  pending_.push_back(std::move(call));
}

void WebPage::deliver() {
  std::weak_ptr<bool> alive = alive_;
  auto calls = std::move(pending_);
  pending_.clear();
  for (auto& call : calls) {
    // A callback may have closed or destroyed the page: then the rest are dropped.
    if (alive.expired()) return;
    call();
  }
}

}  // namespace engine
