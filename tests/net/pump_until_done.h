#pragma once

#include <chrono>
#include <thread>

#include "platform/net/http_client.h"
#include "tests/support/wait_for.h"

namespace nettest {

// Drives the client the way the frame loop does until the request completes. The bound only
// keeps a broken client from hanging the suite; callers assert isDone() afterwards.
inline void pumpUntilDone(engine::HttpClient& client, const engine::HttpRequest& request) {
  frente_test::waitFor([&] { return request.isDone(); },
                       [&] {
                         client.pump();
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                       });
}

}  // namespace nettest
