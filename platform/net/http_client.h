#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class HttpClient;

// One GET transfer. Owned through shared_ptr by whoever asked for it; the client keeps it alive
// while the transfer runs. A routine waits for it with `co_await *request`. Main thread only.
//
// Once done, exactly one of three outcomes holds: success (status below 400), httpError() (the
// server answered with status 400 or above; text() is its error page) or transportError() (no
// complete answer: could not connect, timed out, connection closed early, bad TLS, body too
// large, client shut down; text() is then empty so a cut-off document is never read as whole).
class HttpRequest {
 public:
  bool isDone() const { return done_; }
  bool transportError() const { return transportError_; }
  bool httpError() const { return httpError_; }
  // The final status after redirects; 0 when no status line arrived.
  long status() const { return status_; }
  const std::string& text() const { return body_; }
  // A readable message for either error; empty on success.
  const std::string& error() const { return error_; }
  const std::string& url() const { return url_; }

 private:
  friend class HttpClient;
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  std::string url_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
  bool transportError_ = false;
  bool httpError_ = false;
};

// HTTP(S) GET requests on libcurl's multi interface. Nothing waits: get() queues a transfer and
// pump(), called once per frame by the frame loop, moves every transfer on and completes the
// finished ones. Redirects are followed; HTTPS is checked against the system's certificates.
class HttpClient {
 public:
  // timeoutSeconds bounds each whole request (connect, wait and download); 0 or less: no limit;
  // anything above a day counts as a day.
  explicit HttpClient(double timeoutSeconds = 15.0);
  // Requests still in flight end as transport errors.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequest> get(std::string url);
  void pump();
  // Transfers started and not yet completed.
  size_t pending() const;

  // The client of the running app; a destroyed client unbinds itself.
  static HttpClient* current();
  static void bindCurrent(HttpClient* client);

  // Largest body accepted; a longer one ends the request as a transport error.
  static constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;

  static void finish(HttpRequest& request, std::string body, long status, std::string error,
                     bool transportError);
};

// Percent-encodes a value for a query string; RFC 3986 unreserved characters stay as they are.
std::string percentEncode(std::string_view value);

}  // namespace engine
