#include "tests/net/local_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace nettest {
namespace {

std::string loopbackUrl(int port, std::string_view path) {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

// A TCP socket bound to 127.0.0.1 at a port the system picks.
int bindLoopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  // Binding to port 0 makes the system choose, and getsockname() then writes the chosen port into
  // address.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    throw std::runtime_error("bind to 127.0.0.1 failed");
  }
  port = ntohs(address.sin_port);
  return fd;
}

// Reads up to the blank line that ends a request head (or until the peer stops sending).
std::string readRequestHead(int fd) {
  std::string head;
  char buffer[1024];
  while (head.find("\r\n\r\n") == std::string::npos) {
    pollfd ready{fd, POLLIN, 0};
    // Five seconds without data end the wait, so a silent client cannot block the server thread,
    // and the destructor's join, forever.
    if (poll(&ready, 1, 5000) <= 0) break;
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    head.append(buffer, static_cast<size_t>(got));
  }
  return head;
}

}  // namespace

LocalHttpServer::LocalHttpServer(const std::function<void(httplib::Server&)>& setup) {
  // Routes are added before the thread starts, so no request can arrive ahead of them.
  setup(server_);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ < 0) throw std::runtime_error("cannot bind a test server on 127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() before the loop runs would leave the thread listening forever.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
  server_.stop();
  thread_.join();
}

std::string LocalHttpServer::url(std::string_view path) const {
  return loopbackUrl(port_, path);
}

RawTcpServer::RawTcpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = bindLoopback(port_);
  if (listen(listener_, 16) != 0) {
    // The destructor does not run when a constructor throws, so the socket is closed here.
    close(listener_);
    throw std::runtime_error("listen failed");
  }
  thread_ = std::thread([this] { serve(); });
}

RawTcpServer::~RawTcpServer() {
  stopping_ = true;
  // The thread may still add to heldOpen_, so the sockets are closed only after the join.
  thread_.join();
  for (int fd : heldOpen_) close(fd);
  close(listener_);
}

std::string RawTcpServer::url(std::string_view path) const {
  return loopbackUrl(port_, path);
}

void RawTcpServer::serve() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    // The 20 ms limit lets the loop look at stopping_ even when nobody connects.
    if (poll(&ready, 1, 20) <= 0) continue;
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    // True closes the connection; false keeps it open and silent until the destructor.
    if (handler_(fd, readRequestHead(fd))) {
      close(fd);
    } else {
      heldOpen_.push_back(fd);
    }
  }
}

RefusingPort::RefusingPort() {
  // Bound but never listening: connections are refused, while the port stays reserved.
  socket_ = bindLoopback(port_);
}

RefusingPort::~RefusingPort() {
  close(socket_);
}

std::string RefusingPort::url(std::string_view path) const {
  return loopbackUrl(port_, path);
}

}  // namespace nettest
