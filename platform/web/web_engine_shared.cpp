// What the native web engine and the browser's share: the absent engine, a page's making, its
// callbacks waiting for the engine's pump(), where links leaving its pages go, and the limits on
// what a page may send and open.
#include <algorithm>
#include <chrono>

#include "platform/core/log.h"
#include "platform/core/log_text.h"
#include "platform/core/services.h"
#include "platform/media/address_opener.h"
#include "platform/web/web_engine.h"

namespace engine {
namespace {

// The longest script message handed on, in bytes.
constexpr size_t kMessageBytes = 1024;

int64_t steadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

WebEngine& WebEngine::none() {
  static WebEngine absent{WebEngineSettings{}};
  absent.state_ = State::Absent;
  return absent;
}

void WebEngine::openOutside(const std::string& url) const {
  if (settings_.openOutside) {
    settings_.openOutside(url);
  } else if (!services().openAddress->open(url)) {
    Log::warning("web view: nothing could open " + url);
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

void WebPage::refuseOutside(const std::string& url) {
  if (refusalLogged_) return;
  refusalLogged_ = true;
  Log::warning(
      "web view: a page may open only http, https, mailto and market addresses, one for "
      "each tap; refused " +
      logText(url, 256) + " and any more of " + logText(url_, 256));
}

void WebPage::scriptMessage(const std::string& message) {
  if (!messages_.take(steadyMicros())) return;
  if (size_t dropped = messages_.takeDropped())
    Log::warning("web view: " + std::to_string(dropped) + " messages of a page sending too many " +
                 "were dropped: " + logText(url_, 256));
  queue([this, text = logText(message, kMessageBytes)] {
    if (callbacks_.message) callbacks_.message(text);
  });
}

}  // namespace engine
