#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace nettest {

// An httplib server on 127.0.0.1 at a free port, serving on its own thread for the test's life.
class LocalHttpServer {
 public:
  // setup registers the routes before the server starts answering.
  explicit LocalHttpServer(const std::function<void(httplib::Server&)>& setup);
  ~LocalHttpServer();

  int port() const { return port_; }
  std::string url(std::string_view path) const;

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};

// A bare TCP listener on 127.0.0.1 for answers no proper server gives: closing early, never
// answering. The handler gets each accepted socket with the request head already read; it
// returns true to close the socket at once, false to hold it open until the server is destroyed.
class RawTcpServer {
 public:
  using Handler = std::function<bool(int socket, const std::string& requestHead)>;

  explicit RawTcpServer(Handler handler);
  ~RawTcpServer();

  int port() const { return port_; }
  std::string url(std::string_view path) const;

 private:
  void serve();

  Handler handler_;
  int listener_ = -1;
  int port_ = -1;
  std::vector<int> heldOpen_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// A socket bound to a loopback port that never listens: connecting to it is refused. The port
// stays taken while the object lives, so no other server can appear there.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  std::string url(std::string_view path) const;

 private:
  int socket_ = -1;
  int port_ = -1;
};

}  // namespace nettest
