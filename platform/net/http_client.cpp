#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/core/log.h"

namespace engine {
namespace {

constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;
// At most this much of a body is taken in one pump: a large answer that arrives at once over a
// fast link is spread over a few frames instead of holding one up.
constexpr size_t kBytesPerPump = 1 << 20;

// One running transfer; its address is handed to libcurl, so it stays put until completion.
struct Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpRequest> request;
  std::string body;
  bool tooLarge = false;
  bool headersDone = false;
  size_t pumpBytes = 0;  // taken during this pump
  bool paused = false;   // the budget of this pump is spent
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Notes when the header ends: libcurl gives up on a header line it cannot hold with its
// out-of-memory code, which would be a misleading reason to log.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  size_t bytes = size * count;
  std::string_view line(data, bytes);
  if (line == "\r\n" || line == "\n") transfer.headersDone = true;
  // A redirect or a 100 Continue is followed by another header.
  if (line.starts_with("HTTP/")) transfer.headersDone = false;
  return bytes;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  size_t bytes = size * count;
  if (bytes > HttpClient::kMaxBodyBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;  // makes libcurl abort the transfer
  }
  if (transfer.pumpBytes >= kBytesPerPump) {
    transfer.paused = true;
    return CURL_WRITEFUNC_PAUSE;  // libcurl keeps this piece and hands it over again
  }
  if (transfer.body.empty()) {
    // Room for the whole body at once, when the server says how large it is: no copying as it
    // grows.
    curl_off_t length = -1;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0 && static_cast<uint64_t>(length) <= HttpClient::kMaxBodyBytes)
      transfer.body.reserve(static_cast<size_t>(length));
  }
  transfer.body.append(data, bytes);
  transfer.pumpBytes += bytes;
  return bytes;
}

CURLcode configure(Transfer& transfer, const std::string& url, long timeoutMs) {
  CURL* easy = transfer.easy;
  const CURLcode results[] = {
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str()),
      // Only web addresses, also after a redirect: never file:// or other schemes.
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L),
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L),
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs),
      // Timeouts must not rely on signals: the game has other threads.
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
      curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""),
      curl_easy_setopt(easy, CURLOPT_USERAGENT, "frente"),
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody),
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer),
      curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader),
      curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer),
      curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer),
  };
  for (CURLcode code : results) {
    if (code != CURLE_OK) return code;
  }
  return CURLE_OK;
}

std::string transportMessage(const Transfer& transfer, CURLcode code) {
  if (transfer.tooLarge) {
    return "response body larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
  }
  if (code == CURLE_OUT_OF_MEMORY && !transfer.headersDone) {
    return "response header too large (a header line of more than " +
           std::to_string(CURL_MAX_HTTP_HEADER / 1024) + " KiB)";
  }
  std::string message = curl_easy_strerror(code);
  if (transfer.errorBuffer[0] != '\0') message += std::string(" (") + transfer.errorBuffer + ")";
  return message;
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  long timeoutMs = 0;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;

  void drop(Transfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
  }
};

HttpClient::HttpClient(double timeoutSeconds) : impl_(std::make_unique<Impl>()) {
  // libcurl's global set-up is not thread-safe; do it once, before any transfer.
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->multi = curl_multi_init();
  if (timeoutSeconds > 0) {
    double limit = std::min(timeoutSeconds, kLongestTimeoutSeconds);
    impl_->timeoutMs = static_cast<long>(std::ceil(limit * 1000.0));
  }
}

HttpClient::~HttpClient() {
  for (auto& [easy, transfer] : impl_->transfers) {
    impl_->drop(*transfer);
    finish(*transfer->request, {}, 0, "request cancelled: the HTTP client was shut down", true);
  }
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string url) {
  std::shared_ptr<HttpRequest> request = newRequest(std::move(url));
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->easy = impl_->multi ? curl_easy_init() : nullptr;
  if (!transfer->easy) {
    finish(*request, {}, 0, "could not start the transfer", true);
    return request;
  }
  CURLcode code = configure(*transfer, request->url(), impl_->timeoutMs);
  if (code != CURLE_OK || curl_multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK) {
    curl_easy_cleanup(transfer->easy);
    std::string reason = code != CURLE_OK ? curl_easy_strerror(code) : "not queued";
    finish(*request, {}, 0, "could not start the transfer: " + reason, true);
    return request;
  }
  CURL* easy = transfer->easy;
  impl_->transfers.emplace(easy, std::move(transfer));
  return request;
}

void HttpClient::pump() {
  if (!impl_->multi) return;
  for (auto& [easy, transfer] : impl_->transfers) {
    transfer->pumpBytes = 0;
    if (std::exchange(transfer->paused, false)) curl_easy_pause(easy, CURLPAUSE_CONT);
  }
  int running = 0;
  CURLMcode code = curl_multi_perform(impl_->multi, &running);
  if (code != CURLM_OK) Log::error(std::string("http: ") + curl_multi_strerror(code));
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = impl_->transfers.find(message->easy_handle);
    if (found == impl_->transfers.end()) continue;
    Transfer& transfer = *found->second;
    CURLcode result = message->data.result;  // message is invalid once the handle is removed
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    impl_->drop(transfer);
    // A body refused while libcurl handed back a paused piece ends its transfer without an
    // error code of libcurl's own.
    if (transfer.tooLarge && result == CURLE_OK) result = CURLE_WRITE_ERROR;
    if (result == CURLE_OK) {
      std::string error = status >= 400 ? "HTTP status " + std::to_string(status) : "";
      finish(*transfer.request, std::move(transfer.body), status, std::move(error), false);
    } else {
      finish(*transfer.request, {}, status, transportMessage(transfer, result), true);
    }
    impl_->transfers.erase(found);
  }
}

size_t HttpClient::pending() const {
  return impl_->transfers.size();
}

}  // namespace engine
