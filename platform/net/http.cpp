/*
 * Makes and completes requests on behalf of the HTTP clients, which cannot reach the private
 * members of HttpRequest themselves. The client for runs without a network does both within get(),
 * so its requests are done on return.
 */
#include "platform/net/http.h"

namespace engine {
namespace {

class NoNetwork final : public Http {
 public:
  std::shared_ptr<HttpRequest> get(std::string url) override {
    std::shared_ptr<HttpRequest> request = newRequest(std::move(url));
    finish(*request, {}, 0, "no HTTP client in this run", true);
    return request;
  }
};

}  // namespace

Http& Http::none() {
  static NoNetwork none;
  return none;
}

std::shared_ptr<HttpRequest> Http::newRequest(std::string url) {
  // std::make_shared could not call the private constructor; Http can, as a friend.
  return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
}

void Http::finish(HttpRequest& request, std::string body, long status, std::string error,
                  bool transportError) {
  request.body_ = std::move(body);
  request.status_ = status;
  request.error_ = std::move(error);
  request.transportError_ = transportError;
  // A transport error takes precedence: if the connection breaks after a status of 500, this stays
  // false and only transportError() holds.
  request.httpError_ = !transportError && status >= 400;
  request.done_ = true;
}

}  // namespace engine
