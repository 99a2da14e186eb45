// A page's callbacks wait for the engine's pump(), whichever engine the build has.
#include "platform/web/web_page.h"

namespace engine {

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
