#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Http;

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
  friend class Http;
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  std::string url_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
  bool transportError_ = false;
  bool httpError_ = false;
};

// The run's HTTP service, as services().http: GET requests that a routine awaits.
class Http {
 public:
  virtual ~Http() = default;
  virtual std::shared_ptr<HttpRequest> get(std::string url) = 0;
  // Largest body a client accepts; a longer one ends the request as a transport error.
  static constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;
  // Called once per frame by the frame loop: moves the transfers on and completes the finished
  // ones, so routines always see an answer arrive at the same point of a frame.
  virtual void pump() {}

  // Without a network: every request has ended at once as a transport error.
  static Http& none();

 protected:
  static std::shared_ptr<HttpRequest> newRequest(std::string url);
  static void finish(HttpRequest& request, std::string body, long status, std::string error,
                     bool transportError);
};

}  // namespace engine
