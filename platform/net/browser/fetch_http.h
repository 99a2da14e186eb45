#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/net/http.h"

namespace engine {

// HTTP(S) GET requests in the page, through the browser's fetch. As with the native client,
// nothing waits: get() starts a request and pump(), called once per frame by the frame loop,
// completes those whose answer has arrived, so routines see answers at the same point of a frame.
// Outcomes and error texts have the native client's shape.
class FetchHttp final : public Http {
 public:
  // timeoutSeconds bounds each whole request; 0 or less: no limit; above a day counts as a day.
  explicit FetchHttp(double timeoutSeconds = 15.0);
  // Requests still in flight end as transport errors; their answers are dropped when they come.
  ~FetchHttp() override;
  FetchHttp(const FetchHttp&) = delete;
  FetchHttp& operator=(const FetchHttp&) = delete;

  std::shared_ptr<HttpRequest> get(std::string url) override;
  void pump() override;
  // Requests started and not yet completed.
  size_t pending() const { return transfers_.size(); }
  // A request of any client has been sent and its answer (or its timeout) has not come yet. A
  // scenario, whose frames outrun the browser's clock, waits for it, so that the answer comes at
  // the same point of the run however fast the machine makes frames.
  static bool awaitingAnswer();

 private:
  struct Transfer {
    std::shared_ptr<HttpRequest> request;
    bool arrived = false;
    long status = 0;
    std::string body;
    std::string error;  // no complete answer, and why
  };
  static void arrive(int id, int status, char* body, int length, char* error);

  long timeoutMs_ = 0;
  std::map<int, Transfer> transfers_;  // by id, in the order they were started
};

}  // namespace engine
