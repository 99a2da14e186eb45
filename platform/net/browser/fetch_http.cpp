/*
 * Sends GET requests through the page and collects the answers by id. get() enters a request in
 * the client's transfers_ and in the shared owners() table, arrive() only stores what came back,
 * and pump() later completes the request and forgets it.
 */
#include "platform/net/browser/fetch_http.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace engine {
namespace {

// A day is 86,400,000 ms, which still fits the int that get() passes on.
constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;
// A scenario waits no longer than this for an answer, even from a client with no time limit.
constexpr double kLongestAwaitMs = 30 * 1000;

// The client each request in flight belongs to, and when it was sent on the browser's clock: an
// answer can come after its client is gone.
struct Owner {
  FetchHttp* client;
  double sentMs;
};
std::unordered_map<int, Owner>& owners() {
  static std::unordered_map<int, Owner> owners;
  return owners;
}
// Shared by all clients, as owners() is, so an id names one request across them.
int lastId = 0;

}  // namespace
}  // namespace engine

extern "C" void frente_fetch_get(int id, const char* url, int timeoutMs, int maxBytes,
                                 void (*done)(int, int, char*, int, char*));

namespace engine {

FetchHttp::FetchHttp(double timeoutSeconds) {
  if (timeoutSeconds > 0) {
    double limit = std::min(timeoutSeconds, kLongestTimeoutSeconds);
    // Rounding up keeps a tiny limit from becoming 0, which means no limit: 0.0004 s gives 1 ms.
    timeoutMs_ = static_cast<long>(std::ceil(limit * 1000.0));
  }
}

FetchHttp::~FetchHttp() {
  for (auto& [id, transfer] : transfers_) {
    // With its id gone from the table, a late answer finds no owner in arrive() and does not reach
    // this destroyed client.
    owners().erase(id);
    finish(*transfer.request, {}, 0, "request cancelled: the HTTP client was shut down", true);
  }
}

std::shared_ptr<HttpRequest> FetchHttp::get(std::string url) {
  std::shared_ptr<HttpRequest> request = newRequest(std::move(url));
  const int id = ++lastId;
  // Both entries are made before the request is sent, so arrive() finds them however early it is
  // called.
  transfers_[id].request = request;
  owners()[id] = {this, emscripten_get_now()};
  frente_fetch_get(id, request->url().c_str(), static_cast<int>(timeoutMs_),
                   static_cast<int>(kMaxBodyBytes), &FetchHttp::arrive);
  return request;
}

void FetchHttp::arrive(int id, int status, char* body, int length, char* error) {
  auto owner = owners().find(id);
  if (owner != owners().end()) {
    // at() finds the transfer: pump() erases only arrived ones, and those have left owners()
    // already.
    Transfer& transfer = owner->second.client->transfers_.at(id);
    transfer.arrived = true;
    transfer.status = status;
    // Copied by length, as a body may contain zero bytes.
    if (body) transfer.body.assign(body, static_cast<size_t>(length));
    if (error) transfer.error = error;
    owners().erase(owner);
  }
  // The buffers are freed here even when the client is gone; what is needed was copied above.
  std::free(body);
  std::free(error);
}

bool FetchHttp::awaitingAnswer() {
  const double now = emscripten_get_now();
  return std::any_of(owners().begin(), owners().end(), [now](const auto& owner) {
    // A request sent 31,000 ms ago no longer counts, though it may still be in flight.
    return now - owner.second.sentMs < kLongestAwaitMs;
  });
}

void FetchHttp::pump() {
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& transfer = it->second;
    if (!transfer.arrived) {
      ++it;
      continue;
    }
    // An error text marks a transport error and the body is dropped. A 404 has none, so it keeps
    // its body and gets "HTTP status 404" as its message.
    if (!transfer.error.empty()) {
      finish(*transfer.request, {}, transfer.status, std::move(transfer.error), true);
    } else {
      std::string error =
          transfer.status >= 400 ? "HTTP status " + std::to_string(transfer.status) : "";
      finish(*transfer.request, std::move(transfer.body), transfer.status, std::move(error), false);
    }
    it = transfers_.erase(it);
  }
}

}  // namespace engine
