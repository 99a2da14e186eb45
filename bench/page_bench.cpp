// Figures of the page (build/web, made by scripts/build web) in Debian's headless Chromium: its
// download as a server sends it compressed, the time from opening it to its first menu frame,
// a round frame at 1080x2340 against the native headless frame on the same machine, and a
// filmed round (its dropped pictures, its frame cost, the time to the video panel).
#include <benchmark/benchmark.h>
#include <brotli/encode.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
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
// a line matching `marks`, in milliseconds since the game's page was opened (its own clock), and
// how many of those milliseconds the page's main loop had been busy (its turns, from the game's
// frames to the storing of what they changed).
std::string timingFrame(const std::string& query, const std::string& marks) {
  return "<!doctype html><body style=\"margin:0\"><iframe id=\"game\" src=\"/index.html?" + query +
         "\" style=\"border:0;width:540px;height:1170px\"></iframe><script>"
         "var frame = document.getElementById('game'), hooked = null, busy = 0, began = 0;"
         "setInterval(function () {"
         "  var game = frame.contentWindow;"
         "  if (game && game.Module && game.Module.postMainLoop && "
         "!game.Module.postMainLoop.timed) {"
         "    var pre = game.Module.preMainLoop, post = game.Module.postMainLoop;"
         "    game.Module.preMainLoop = function () {"
         "      began = game.performance.now();"
         "      return pre ? pre() : undefined;"
         "    };"
         "    game.Module.postMainLoop = function () {"
         "      post();"
         "      busy += game.performance.now() - began;"
         "    };"
         "    game.Module.postMainLoop.timed = true;"
         "  }"
         "  if (!game || !game.Module || hooked === game) return;"
         "  hooked = game;"
         "  var log = game.console.log.bind(game.console);"
         "  game.console.log = function (text) {"
         "    var at = game.performance.now(), line = String(text).split(' data:')[0];"
         "    log(text);"
         "    if (/" +
         marks +
         "/.test(line)) console.log('mark ' + line + ' at ' + at + ' busy ' + busy);"
         "  };"
         "}, 1);</script>";
}

struct Mark {
  double at = 0;    // ms since the game's page was opened
  double busy = 0;  // ms the page's main loop had been busy by then
};

// Opens the timing frame in a fresh browser profile and gives each mark's time.
std::map<std::string, Mark> marks(const std::string& query, const std::string& pattern,
                                  frente_test::HeadlessChromium::Screen screen = {}) {
  const std::string frame = timingFrame(query, pattern);
  nettest::LocalHttpServer server([&frame](httplib::Server& s) {
    s.set_mount_point("/", kPage.string());
    s.Get("/framed.html", [&frame](const httplib::Request&, httplib::Response& r) {
      r.set_content(frame, "text/html");
    });
  });
  frente_test::TempFolder profile;
  frente_test::HeadlessChromium browser(profile.path());
  frente_test::PageConsole console = browser.open(server.url("/framed.html"), 180s, screen);
  std::map<std::string, Mark> found;
  for (const std::string& line : console.lines) {
    if (line.rfind("mark ", 0) != 0) continue;
    size_t at = line.rfind(" at "), busy = line.rfind(" busy ");
    found[line.substr(5, at - 5)] = {std::stod(line.substr(at + 4)),
                                     std::stod(line.substr(busy + 6))};
  }
  return found;
}

std::map<std::string, double> markTimes(const std::string& query, const std::string& pattern) {
  std::map<std::string, double> times;
  for (const auto& [line, mark] : marks(query, pattern)) times[line] = mark.at;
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

// A 30 s round at 540x1170 from the menu, answered at 8 s and 28 s, the film (when the round
// is filmed) over by 36.5 s.
constexpr const char* kFilmedRound =
    "1.0%20tap%20startPressed%0A1.5%20tap%20startGame%0A8.0%20gravity%200%200%201%0A"
    "8.2%20gravity%200%200%200%0A28.0%20gravity%200%200%201%0A28.2%20gravity%200%200%200%0A"
    "38.0%20quit";
constexpr const char* kFilmMarks =
    "^((8|28)\\.000 Down|.* (cameraInput dispose|videoRecorder dispose|Recording finished.*))$";

// The round's frame cost in the page: the main loop's busy time between the two answers, 20 s
// of game time apart, per frame. A filmed round keeps to the browser's clock, an unfilmed one
// makes its frames back to back; either way only the page's own work counts.
double frameMs(const std::map<std::string, Mark>& found) {
  auto first = found.find("8.000 Down"), last = found.find("28.000 Down");
  if (first == found.end() || last == found.end()) return 0;
  return (last->second.busy - first->second.busy) / (20 * 60);
}

const Mark* endingIn(const std::map<std::string, Mark>& found, const std::string& tail,
                     std::string* line = nullptr) {
  for (const auto& [text, mark] : found) {
    if (text.find(tail) == std::string::npos) continue;
    if (line) *line = text;
    return &mark;
  }
  return nullptr;
}

// A filmed round of 35 s (pre-countdown and round) in headless Chromium at 540x1170 with its
// made-up camera and microphone: the film's pictures and the ones dropped for coming more than four
// frames late, the time from the round's stop (the inputs let go) to the video panel (shown with
// the finished file), and the round's frame cost filmed (with the camera, and with the camera
// refused) against not filmed.
void BM_PageFilmedRound(benchmark::State& state) {
  const std::string round = std::string("fresh=1&seed=7&scenario=data:text/plain,") + kFilmedRound;
  const std::string unfilmed =
      std::string("fresh=1&seed=7&scenario=data:text/plain,0.5%20tap%20videoPressed%0A") +
      kFilmedRound;
  frente_test::HeadlessChromium::Screen refused;
  refused.mediaAllowed = false;
  for (auto _ : state) {
    auto filmed = marks(round, kFilmMarks);
    std::string finished;
    const Mark* stop = endingIn(filmed, "cameraInput dispose");
    const Mark* panel = endingIn(filmed, "videoRecorder dispose");
    int frames = 0, dropped = 0;
    if (!stop || !panel || !endingIn(filmed, "Recording finished", &finished) ||
        std::sscanf(finished.c_str(), "%*s Recording finished: %d frames, %d dropped", &frames,
                    &dropped) != 2) {
      state.SkipWithError("the page's film did not finish");
      return;
    }
    double cameraMs = frameMs(filmed);
    double noCameraMs = frameMs(marks(round, kFilmMarks, refused));
    double unfilmedMs = frameMs(marks(unfilmed, kFilmMarks));
    if (cameraMs <= 0 || noCameraMs <= 0 || unfilmedMs <= 0) {
      state.SkipWithError("a round in the page did not answer");
      return;
    }
    state.SetIterationTime((panel->at - stop->at) / 1000);
    state.counters["film_frames"] = frames;
    state.counters["film_dropped"] = dropped;
    state.counters["stop_to_panel_ms"] = panel->at - stop->at;
    state.counters["frame_ms_unfilmed"] = unfilmedMs;
    state.counters["frame_ms_filmed"] = noCameraMs;
    state.counters["frame_ms_filmed_with_camera"] = cameraMs;
    state.counters["film_extra_ms"] = noCameraMs - unfilmedMs;
    state.counters["film_and_camera_extra_ms"] = cameraMs - unfilmedMs;
  }
}
BENCHMARK(BM_PageFilmedRound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
