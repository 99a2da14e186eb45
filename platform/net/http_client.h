#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/http.h"
#include "platform/net/percent_encode.h"

namespace engine {

// HTTP(S) GET requests on libcurl's multi interface. Nothing waits: get() queues a transfer and
// pump(), called once per frame by the frame loop, moves every transfer on and completes the
// finished ones. Redirects are followed; HTTPS is checked against the system's certificates.
class HttpClient final : public Http {
 public:
  static constexpr double kDefaultTimeoutSeconds = 15;
  // timeoutSeconds bounds each whole request (connect, wait and download); 0 or less: no limit;
  // anything above a day counts as a day.
  explicit HttpClient(double timeoutSeconds = kDefaultTimeoutSeconds);
  // Requests still in flight end as transport errors.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequest> get(std::string url) override;
  void pump() override;
  // Transfers started and not yet completed.
  size_t pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
