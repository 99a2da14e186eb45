#pragma once

#include <chrono>
#include <thread>

#include "platform/net/http_client.h"

namespace nettest {

// Drives the client the way the frame loop does until the request completes. The guard only
// keeps a broken client from hanging the suite; callers assert isDone() afterwards.
inline void pumpUntilDone(engine::HttpClient& client, const engine::HttpRequest& request) {
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!request.isDone() && std::chrono::steady_clock::now() < guard) {
    client.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace nettest
