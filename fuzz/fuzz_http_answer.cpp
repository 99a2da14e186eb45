// What a server answers, as the HTTP client reads it: the input is sent, byte for byte, as the
// answer to a GET on loopback (status line, headers, body: any of them broken), and the server
// then closes. Every transfer ends with exactly one outcome, and a transfer that failed never
// hands over a body. The analytics report reads its answer from text().
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/http_client.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

int listenOnLoopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  check(fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && listen(fd, 8) == 0);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int port = 0;
  static const int listener = listenOnLoopback(port);
  static engine::HttpClient http(10);
  auto request = http.get("http://127.0.0.1:" + std::to_string(port) + "/analytic-recieve?i=1");
  int client = -1;
  std::string head;
  bool answered = false;
  while (!request->isDone()) {
    http.pump();
    pollfd ready[2] = {{listener, POLLIN, 0}, {client, POLLIN, 0}};
    poll(ready, client < 0 ? 1 : 2, 5);
    if (client < 0 && (ready[0].revents & POLLIN)) client = accept4(listener, nullptr, nullptr, 0);
    if (client >= 0 && !answered && (ready[1].revents & POLLIN)) {
      char buffer[4096];
      ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got > 0) head.append(buffer, static_cast<size_t>(got));
      if (head.find("\r\n\r\n") != std::string::npos || got <= 0) {
        for (size_t sent = 0; sent < size;) {
          ssize_t n = send(client, data + sent, size - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<size_t>(n);
        }
        shutdown(client, SHUT_RDWR);
        close(client);
        client = -1;
        answered = true;
      }
    }
  }
  if (client >= 0) close(client);
  int outcomes = request->transportError() + request->httpError() +
                 (!request->transportError() && !request->httpError());
  check(outcomes == 1);
  if (request->transportError()) check(request->text().empty() && !request->error().empty());
  if (request->httpError()) check(request->status() >= 400);
  check(request->text().size() <= engine::HttpClient::kMaxBodyBytes);
  return 0;
}
