// The stand-in server under slow clients: 50 connections that send their request a byte a
// second and never finish it, while 100 ordinary clients ask for the app configuration five
// times each. Counters: how many of the 500 ordinary requests were answered, their median and
// longest time, and how long the server held the longest slow connection (ended after at most
// 15 s here, by the client).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/maker_server_process.h"
#include "tests/support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

int connectTo(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Sends a byte of a request head that never ends each second, until the server closes the
// connection or `until`; how long the connection lasted.
double slowClient(int port, Clock::time_point until) {
  auto start = Clock::now();
  int fd = connectTo(port);
  if (fd < 0) return 0;
  const std::string head = "GET /get_app_cliente?id=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
  send(fd, head.data(), head.size(), MSG_NOSIGNAL);
  while (Clock::now() < until) {
    pollfd closed{fd, POLLIN, 0};
    if (poll(&closed, 1, 1000) > 0) {
      char byte;
      if (recv(fd, &byte, 1, 0) <= 0) break;  // the server let go
    }
    if (send(fd, "a", 1, MSG_NOSIGNAL) != 1) break;
  }
  close(fd);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One whole request; its time in ms, or a negative number when it got no answer in 30 s.
double ordinaryRequest(int port) {
  auto start = Clock::now();
  int fd = connectTo(port);
  if (fd < 0) return -1;
  const std::string request =
      "GET /get_app_cliente?id=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  auto until = start + std::chrono::seconds(30);
  while (Clock::now() < until) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char buffer[4096];
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    answer.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  if (answer.rfind("HTTP/1.1 200", 0) != 0) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_StandInUnderSlowClients(benchmark::State& state) {
  for (auto _ : state) {
    frente_test::TempFolder dir;
    auto config = dir.write("app_config.json", R"({"tiempo_entre_inters": [0]})");
    nettest::MakerServer server({"--port", "0", "--app-config", config.string(), "--log",
                                 (dir.path() / "requests.log").string()});
    int port = server.port();
    if (port <= 0) {
      state.SkipWithError("the stand-in did not start");
      return;
    }
    auto until = Clock::now() + std::chrono::seconds(15);
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::vector<double> held, times;
    int unanswered = 0;
    for (int i = 0; i < 50; ++i) {
      threads.emplace_back([&] {
        double seconds = slowClient(port, until);
        std::lock_guard lock(mutex);
        held.push_back(seconds);
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the slow ones come first
    for (int i = 0; i < 100; ++i) {
      threads.emplace_back([&] {
        for (int n = 0; n < 5; ++n) {
          double ms = ordinaryRequest(port);
          std::lock_guard lock(mutex);
          if (ms < 0) {
            ++unanswered;
          } else {
            times.push_back(ms);
          }
        }
      });
    }
    for (std::thread& t : threads) t.join();
    std::sort(times.begin(), times.end());
    state.counters["answered"] = static_cast<double>(times.size());
    state.counters["unanswered"] = unanswered;
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["p99_ms"] = times.empty() ? 0 : times[times.size() * 99 / 100];
    state.counters["longest_ms"] = times.empty() ? 0 : times.back();
    state.counters["slow_held_longest_s"] = *std::max_element(held.begin(), held.end());
  }
}
BENCHMARK(BM_StandInUnderSlowClients)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
