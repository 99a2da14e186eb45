// Figures of the page (build/web, made by scripts/build web) in Debian's headless Chromium: its
// download as a server sends it compressed, the time from opening it to its first menu frame,
// and a round frame at 1080x2340 against the native headless frame on the same machine.
#include <benchmark/benchmark.h>
#include <brotli/encode.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "platform/store/player_prefs.h"
#include "tests/net/local_servers.h"
#include "tests/support/game_fixture.h"
#include "tests/support/headless_chromium.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono_literals;

const std::filesystem::path kPage = FRENTE_WEB_PAGE;
constexpr double kMB = 1e6;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// gzip at its best level, as a server compresses files once.
size_t gzipSize(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  size_t size = z.total_out;
  deflateEnd(&z);
  return size;
}

size_t brotliSize(const std::string& data) {
  size_t size = BrotliEncoderMaxCompressedSize(data.size());
  std::string out(size, '\0');
  BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                        reinterpret_cast<const uint8_t*>(data.data()), &size,
                        reinterpret_cast<uint8_t*>(out.data()));
  return size;
}

// Every file of the page, plain and compressed (gzip -9, brotli -q 11), in MB.
void BM_PageDownload(benchmark::State& state) {
  if (!std::filesystem::exists(kPage / "index.html")) {
    state.SkipWithError("no page: build it with scripts/build web");
    return;
  }
  std::map<std::string, double> counters;
  for (auto _ : state) {
    for (const auto& entry : std::filesystem::directory_iterator(kPage)) {
      if (!entry.is_regular_file()) continue;
      const std::string data = readFile(entry.path());
      std::string name = entry.path().extension().string();
      name = name.empty() ? entry.path().filename().string() : name.substr(1);
      counters[name + "_gzip_MB"] = gzipSize(data) / kMB;
      counters["plain_MB"] += data.size() / kMB;
      counters["gzip_MB"] += counters[name + "_gzip_MB"];
      counters["brotli_MB"] += brotliSize(data) / kMB;
    }
  }
  for (const auto& [name, value] : counters) state.counters[name] = value;
}
BENCHMARK(BM_PageDownload)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game in a frame of a page of the same origin, whose console says when the game printed
// a line matching `marks`, in milliseconds since the game's page was opened (its own clock).
std::string timingFrame(const std::string& query, const std::string& marks) {
  return "<!doctype html><body style=\"margin:0\"><iframe id=\"game\" src=\"/index.html?" + query +
         "\" style=\"border:0;width:540px;height:1170px\"></iframe><script>"
         "var frame = document.getElementById('game'), hooked = null;"
         "setInterval(function () {"
         "  var game = frame.contentWindow;"
         "  if (!game || !game.Module || hooked === game) return;"
         "  hooked = game;"
         "  var log = game.console.log.bind(game.console);"
         "  game.console.log = function (text) {"
         "    var at = game.performance.now(), line = String(text).split(' data:')[0];"
         "    log(text);"
         "    if (/" +
         marks +
         "/.test(line)) console.log('mark ' + line + ' at ' + at);"
         "  };"
         "}, 1);</script>";
}

// Opens the timing frame in a fresh browser profile and gives each mark's time.
std::map<std::string, double> markTimes(const std::string& query, const std::string& marks) {
  const std::string frame = timingFrame(query, marks);
  nettest::LocalHttpServer server([&frame](httplib::Server& s) {
    s.set_mount_point("/", kPage.string());
    s.Get("/framed.html", [&frame](const httplib::Request&, httplib::Response& r) {
      r.set_content(frame, "text/html");
    });
  });
  frente_test::TempFolder profile;
  frente_test::HeadlessChromium browser(profile.path());
  frente_test::PageConsole console = browser.open(server.url("/framed.html"), 180s, {});
  std::map<std::string, double> times;
  for (const std::string& line : console.lines) {
    if (line.rfind("mark ", 0) != 0) continue;
    size_t at = line.rfind(" at ");
    times[line.substr(5, at - 5)] = std::stod(line.substr(at + 4));
  }
  return times;
}

// From opening the page (a fresh profile: nothing cached) to its first menu frame. The frame is
// known by a screenshot taken on it; a second one right after it measures what taking one costs,
// which is taken off.
void BM_PageToFirstMenuFrame(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto times = markTimes(
        "scenario=data:text/plain,0%20shot%20menu.png%0A0%20shot%20again.png%0A0.1%20quit&fresh=1",
        "^shot ");
    double menu = times["shot menu.png"], again = times["shot again.png"];
    if (menu <= 0 || again <= 0) {
      state.SkipWithError("the page took no screenshot");
      return;
    }
    ms.push_back(menu - (again - menu));
    state.SetIterationTime(ms.back() / 1000);
  }
  state.counters["median_ms"] = median(ms);
}
BENCHMARK(BM_PageToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A round frame (update, draw, show) at 1080x2340: in the page, the wall time between two answers
// 20 s of game time apart (1200 frames made back to back, as a scenario runs), against the native
// headless frame (update and software draw).
void BM_PageRoundFrameAgainstNative(benchmark::State& state) {
  constexpr int kFrames = 20 * 60;
  double pageMs = 0, nativeMs = 0;
  for (auto _ : state) {
    auto times = markTimes(
        "device=screen=1080x2340&fresh=1&scenario=data:text/plain,"
        "1.0%20tap%20startPressed%0A1.5%20tap%20startGame%0A8.0%20gravity%200%200%201%0A"
        "8.2%20gravity%200%200%200%0A28.0%20gravity%200%200%201%0A28.2%20gravity%200%200%200%0A"
        "28.5%20quit",
        "^(8|28)\\.000 Down$");
    if (!times.count("8.000 Down") || !times.count("28.000 Down")) {
      state.SkipWithError("the round in the page did not answer");
      return;
    }
    pageMs = (times["28.000 Down"] - times["8.000 Down"]) / kFrames;

    frente_test::GameFixture game(1, 1080, 2340);
    engine::PlayerPrefs::SetInt("Tiempo", 120);
    game.load("EscenaJuego");
    game.runFor(6);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) game.frame();
    nativeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count() /
               kFrames;
    state.SetIterationTime(pageMs / 1000);
  }
  state.counters["page_ms"] = pageMs;
  state.counters["native_ms"] = nativeMs;
  state.counters["ratio"] = pageMs / nativeMs;
}
BENCHMARK(BM_PageRoundFrameAgainstNative)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
