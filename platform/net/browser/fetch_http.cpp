#include "platform/net/browser/fetch_http.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace engine {
namespace {

constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;

// The client each request in flight belongs to: an answer can come after its client is gone.
std::unordered_map<int, FetchHttp*>& owners() {
  static std::unordered_map<int, FetchHttp*> owners;
  return owners;
}
int lastId = 0;

}  // namespace
}  // namespace engine

extern "C" void frente_fetch_get(int id, const char* url, int timeoutMs, int maxBytes,
                                 void (*done)(int, int, char*, int, char*));

namespace engine {

FetchHttp::FetchHttp(double timeoutSeconds) {
  if (timeoutSeconds > 0) {
    double limit = std::min(timeoutSeconds, kLongestTimeoutSeconds);
    timeoutMs_ = static_cast<long>(std::ceil(limit * 1000.0));
  }
}

FetchHttp::~FetchHttp() {
  for (auto& [id, transfer] : transfers_) {
    owners().erase(id);
    finish(*transfer.request, {}, 0, "request cancelled: the HTTP client was shut down", true);
  }
}

std::shared_ptr<HttpRequest> FetchHttp::get(std::string url) {
  std::shared_ptr<HttpRequest> request = newRequest(std::move(url));
  const int id = ++lastId;
  transfers_[id].request = request;
  owners()[id] = this;
  frente_fetch_get(id, request->url().c_str(), static_cast<int>(timeoutMs_),
                   static_cast<int>(kMaxBodyBytes), &FetchHttp::arrive);
  return request;
}

void FetchHttp::arrive(int id, int status, char* body, int length, char* error) {
  auto owner = owners().find(id);
  if (owner != owners().end()) {
    Transfer& transfer = owner->second->transfers_.at(id);
    transfer.arrived = true;
    transfer.status = status;
    if (body) transfer.body.assign(body, static_cast<size_t>(length));
    if (error) transfer.error = error;
    owners().erase(owner);
  }
  std::free(body);
  std::free(error);
}

void FetchHttp::pump() {
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& transfer = it->second;
    if (!transfer.arrived) {
      ++it;
      continue;
    }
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
