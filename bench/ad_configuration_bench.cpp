// The ad layer's configuration: how long a frame takes while the request waits on a slow server
// (the frame loop must never wait on the network), and reading and applying a large answer.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_settings.h"
#include "ads/publi_controller.h"
#include "platform/core/world.h"
#include "platform/net/http_client.h"
#include "screens/screens.h"
#include "tests/support/game_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kSmallAnswer =
    R"([{"tiempo_entre_inters": [0], "categories": ["party"], "ubicaciones": []}])";

// A loopback server that answers its first request with a configuration only after a delay; it
// holds the connection open until then.
class SlowServer {
 public:
  explicit SlowServer(std::chrono::milliseconds delay, std::string body = kSmallAnswer)
      : body_(std::move(body)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        listen(listener_, 4) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, delay] { serve(delay); });
  }
  ~SlowServer() {
    stopping_ = true;
    thread_.join();
    close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void serve(std::chrono::milliseconds delay) {
    int client = -1;
    while (!stopping_ && client < 0) {
      pollfd ready{listener_, POLLIN, 0};
      if (poll(&ready, 1, 20) > 0) client = accept(listener_, nullptr, nullptr);
    }
    auto answerAt = Clock::now() + delay;
    while (!stopping_ && Clock::now() < answerAt)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (client < 0) return;
    const std::string answer =
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
        "\r\nConnection: close\r\n\r\n" + body_;
    // The request is read first: closing with it unread would reset the connection and drop
    // the answer's end.
    char request[4096];
    recv(client, request, sizeof request, 0);
    send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    shutdown(client, SHUT_WR);
    pollfd closed{client, POLLIN, 0};
    while (!stopping_ && poll(&closed, 1, 20) >= 0 &&
           recv(client, request, sizeof request, 0) != 0) {
    }
    close(client);
  }

  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// The menu after start-up, frame after frame, each with its transfers pumped first as in the
// app; the longest of the frames that run during the 2.5 s window. With a request, the server
// answers only after 3 s, so the request waits through the whole window.
void BM_LongestFrame(benchmark::State& state, bool waiting) {
  double longest = 0;
  for (auto _ : state) {
    std::unique_ptr<SlowServer> server;
    if (waiting) server = std::make_unique<SlowServer>(std::chrono::seconds(3));
    frente_test::GameFixture game;
    engine::HttpClient http;
    std::optional<engine::Binding<engine::Http>> boundHttp;
    if (waiting) boundHttp.emplace(game.services().http, http);
    frente::AdSettings settings;
    if (server) settings.servers.adServer = server->url();
    frente::AdSettings::set(settings);
    game.world().loadFirstScene(frente::buildStartupScreen);
    auto step = [&] {
      auto start = Clock::now();
      game.frame();
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (int i = 0; i < 30; ++i) step();  // start-up and the menu's first frames
    double worst = 0;
    auto end = Clock::now() + std::chrono::milliseconds(2500);
    while (Clock::now() < end) worst = std::max(worst, step());
    if (waiting && http.pending() != 1) state.SkipWithError("the request did not wait");
    longest = std::max(longest, worst);
    state.SetIterationTime(worst / 1000);
  }
  state.counters["longest_ms"] = longest;
}
BENCHMARK_CAPTURE(BM_LongestFrame, no_request, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_LongestFrame, request_waiting_3s, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// An answer with 25 placements of each of the four kinds, all replacing built-in ones.
std::string hundredPlacements() {
  std::string placements;
  for (const char* kind : {"Banner", "Interstitial", "Incentivado", "Nativo"}) {
    for (int n = 1; n <= 25; ++n) {
      if (!placements.empty()) placements += ", ";
      placements += R"({"id_ubicacion": "Frente-)" + std::string(kind) + "-720x1080px-" +
                    std::to_string(n) + R"(", "nombre_ubicacion": ")" + kind +
                    R"(", "resolucion_ubicacion": "720x1080px", "orden_redes": ["Admob",
                    "Facebook", "Vantor", "Nuestra"], "descripcion": "Placement )" +
                    std::to_string(n) + R"(", "ignorarTiempos": false})";
    }
  }
  return R"([{"id": 1, "nombre": "Frente", "tiempo_entre_inter": 60,
             "tiempo_entre_inters": [0, 45, 90], "categories": ["party", "trivia", "word"],
             "ubicaciones": [)" +
         placements + "]}]";
}

void BM_ApplyHundredPlacements(benchmark::State& state) {
  frente_test::GameFixture game;
  auto& publi =
      game.world().CreateObject("PubliController").AddComponent<frente::PubliController>();
  const std::vector<std::string> orders(25, "Admob-Nuestra");
  publi.ordenPorDefectoBanners = publi.ordenPorDefectoInters = orders;
  publi.ordenPorDefectoIncentivados = publi.ordenPorDefectoNativos = orders;
  publi.inicializarVariablesPorDefecto();
  const std::string body = hundredPlacements();
  for (auto _ : state) publi.aplicarDatosApp(body);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ApplyHundredPlacements)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// An answer as large as the HTTP client takes (16 MiB) of one object with about 1.3 million
// members: the shape that took nlohmann's ordered objects quadratic time (100k keys, 6.6 s).
std::string manyKeysAnswer(size_t bytes) {
  std::string body = R"([{"tiempo_entre_inters": [0, 30], "categories": ["party"],
      "ubicaciones": [{"id_ubicacion": "Frente-Banner-1", "nombre_ubicacion": "Banner",
                       "orden_redes": ["Admob"]}])";
  for (int i = 0; body.size() + 32 < bytes; ++i) body += ", \"clave" + std::to_string(i) + "\": 0";
  return body + "}]";
}

frente::PubliController& controllerForAnswers(frente_test::GameFixture& game) {
  auto& publi =
      game.world().CreateObject("PubliController").AddComponent<frente::PubliController>();
  publi.inicializarVariablesPorDefecto();
  return publi;
}

void BM_ReadManyKeys(benchmark::State& state) {
  frente_test::GameFixture game;
  frente::PubliController& publi = controllerForAnswers(game);
  const std::string body = manyKeysAnswer(static_cast<size_t>(state.range(0)));
  for (auto _ : state) publi.aplicarDatosApp(body);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
  state.counters["MiB"] = static_cast<double>(body.size()) / (1 << 20);
}
BENCHMARK(BM_ReadManyKeys)
    ->Arg(1'100'000)  // 100k keys
    ->Arg(engine::HttpClient::kMaxBodyBytes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The menu's frames while the 16 MiB answer arrives over loopback and is read and applied: the
// longest one, and the time from the request to the configuration applied.
void BM_LongestFrameWhileA16MiBAnswerIsRead(benchmark::State& state) {
  const std::string body = manyKeysAnswer(engine::HttpClient::kMaxBodyBytes);
  double longest = 0, total = 0;
  for (auto _ : state) {
    SlowServer server(std::chrono::seconds(1), body);  // after the start-up frames
    frente_test::GameFixture game;
    engine::HttpClient http;
    engine::Binding<engine::Http> boundHttp(game.services().http, http);
    frente::AdSettings settings;
    settings.servers.adServer = server.url();
    frente::AdSettings::set(settings);
    auto started = Clock::now();
    game.world().loadFirstScene(frente::buildStartupScreen);
    double worst = 0;
    // Until the adapters are initialised: the configuration has then been read and applied.
    for (int frame = 0; !frente::PubliController::manejadoresRedes &&
                        Clock::now() - started < std::chrono::seconds(60);
         ++frame) {
      auto start = Clock::now();
      game.frame();
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (frame >= 30) worst = std::max(worst, ms);  // the start-up frames are measured elsewhere
    }
    if (!frente::PubliController::manejadoresRedes) {
      state.SkipWithError("the configuration was not applied");
    }
    total = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    longest = std::max(longest, worst);
    state.SetIterationTime(worst / 1000);
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["request_to_applied_ms"] = total;
}
BENCHMARK(BM_LongestFrameWhileA16MiBAnswerIsRead)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
