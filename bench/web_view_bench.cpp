// The in-app web view on the real web engine, with the maker's pages served on loopback: from a
// house interstitial's show to its first painted page (headless, and in the desktop window when
// there is a display, e.g. under Xvfb), the main thread's cost per frame while a page is open,
// and memory while a page is open and after it closes. Headless: the software renderer draws the
// game's frames. A run that stops moving ends the whole program with a message instead of
// hanging (see Watchdog).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ads/ad_settings.h"
#include "app/frame_loop.h"
#include "house/zel_nuestra_controller.h"
#include "platform/backend/desktop_backend.h"
#include "platform/backend/headless_backend.h"
#include "platform/core/class_state.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/device/device_info.h"
#include "platform/net/http.h"
#include "platform/net/json_reader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input.h"
#include "platform/web/web_engine.h"
#include "platform/web/web_view.h"
#include "screens/ad_networks.h"
#include "tests/support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Ends the program, loudly, when a step of a run takes longer than it ever should: a window that
// never presents or a web engine that never answers must fail the benchmark, not hang it.
class Watchdog {
 public:
  explicit Watchdog(double seconds) : limit_(seconds) {
    thread_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      while (!done_) {
        if (wake_.wait_for(lock, std::chrono::milliseconds(200)) == std::cv_status::timeout &&
            msSince(since_) > limit_ * 1000) {
          std::fprintf(stderr, "web_view_bench: stuck for %.0f s in: %s\n", limit_, step_);
          std::_Exit(3);
        }
      }
    });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  // A new step starts; the time allowed starts again.
  void step(const char* what) {
    std::lock_guard<std::mutex> lock(mutex_);
    step_ = what;
    since_ = Clock::now();
  }

 private:
  double limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  const char* step_ = "starting";
  Clock::time_point since_ = Clock::now();
  std::thread thread_;
};

// The maker's pages from the source tree, on a loopback port.
class PageServer {
 public:
  PageServer() {
    server_.set_mount_point("/",
                            (fs::path(FRENTE_SOURCE_DIR) / "tools/maker-server/pages").string());
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the server runs would not be seen.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PageServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Resident memory in KiB of a process ("self" or a pid).
long rssKb(const std::string& pid) {
  std::ifstream status("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The web engine's processes, children of this one.
std::vector<std::string> webProcesses() {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    std::istringstream(line.substr(close + 2)) >> state >> parent;
    if (parent == getpid() && state != 'Z' && line.compare(open + 1, 3, "WPE") == 0)
      found.push_back(pid);
  }
  return found;
}

enum class Output { Headless, Window };

// A game run with the house-ad adapter and a web engine paced like the desktop's (no waiting
// for pages), drawn headless or into the desktop window. A window that cannot open throws.
class Run {
 public:
  explicit Run(Output output = Output::Headless) {
    watchdog_.step("opening the run");
    engine::ClassState::resetAll();
    SDL_Init(0);
    TTF_Init();
    device_.persistentDataPath = data_.path();
    services_.device.bind(&device_);
    constexpr engine::Vector2 kReference{540, 1170};
    if (output == Output::Window) {
      backend_ =
          std::make_unique<engine::DesktopBackend>("frente bench", 540, 1170, kReference, 60);
    } else {
      backend_ = std::make_unique<engine::HeadlessBackend>(540, 1170, kReference, 60);
    }
    engine::PixelSize size = backend_->outputSize();
    device_.screenWidth = size.width;
    device_.screenHeight = size.height;
    web_ = std::make_unique<engine::WebEngine>(engine::WebEngineSettings{
        data_.path() / "web", data_.path() / "cache", {}, {}, false, 5, {}});
    services_.web.bind(web_.get());
    world_ = std::make_unique<engine::World>(backend_->canvas().size());
    ui_ = std::make_unique<engine::UiInput>(*world_);
    // The game's own frames; no transfers: the pages come from the web engine.
    loop_ = std::make_unique<frente::FrameLoop>(
        frente::FrameParts{*backend_, *world_, *ui_, engine::Http::none(), *web_});
    frente::AdSettings settings;
    settings.servers.webServer = pages_.url("");
    frente::AdSettings::set(settings);
    nuestra_ = frente::crearObjetoAdaptador(*world_, "ZelNuestraController", settings)
                   ->GetComponent<frente::ZelNuestraController>();
    // One campaign whose interstitial is the maker's default one.
    nuestra_->campanyas = frente::ZelNuestraController::GetCampanyasFromJson(
        engine::JsonNode::parse(R"([{"_id": "bench", "recursos": [{"id": "inter", "tipo":
        "Interstitial", "url": ")" +
                                pages_.url("/publi/htmls/defaultInterAndroid.html") + "\"}]}]"));
    frame();
  }
  ~Run() {
    watchdog_.step("closing the run");
    loop_.reset();
    ui_.reset();
    world_.reset();
    services_.web.bind(nullptr);
    web_.reset();
    backend_.reset();
    TTF_Quit();
    SDL_Quit();
  }

  void frame() { loop_->step(); }

  // Shows the interstitial; the milliseconds until a frame of the game shows its page.
  double showUntilPainted() {
    watchdog_.step("showing the interstitial until its page painted");
    auto start = Clock::now();
    nuestra_->mostrarInterstitial(0);
    while (nuestra_->webViewInter && nuestra_->webViewInter->page()->frameCount() == 0 &&
           msSince(start) < 10'000)
      frame();
    frame();  // the frame that draws it
    return msSince(start);
  }
  // What draws the frames, for the figures' label: "software 540x1170", "opengl 540x1170".
  std::string output() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend_->canvas().renderer(), &info);
    return std::string(info.name ? info.name : "?") + " " + std::to_string(device_.screenWidth) +
           "x" + std::to_string(device_.screenHeight);
  }
  // Closes it; the milliseconds until the web engine's processes have gone.
  double closeUntilGone() {
    watchdog_.step("closing the interstitial until the web processes went");
    auto start = Clock::now();
    nuestra_->clickCerrarInter();
    while (!webProcesses().empty() && msSince(start) < 10'000) frame();
    return msSince(start);
  }

 private:
  Watchdog watchdog_{30};
  frente_test::TempFolder data_;
  PageServer pages_;
  engine::Services services_;
  engine::DeviceInfo device_;
  std::unique_ptr<engine::Backend> backend_;
  std::unique_ptr<engine::WebEngine> web_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::UiInput> ui_;
  std::unique_ptr<frente::FrameLoop> loop_;
  frente::ZelNuestraController* nuestra_ = nullptr;
};

// The first show of a run also starts the engine; later shows start only their page.
void firstPaint(benchmark::State& state, Output output) {
  std::unique_ptr<Run> run;
  try {
    run = std::make_unique<Run>(output);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.SetLabel(run->output());
  for (auto _ : state) {
    state.SetIterationTime(run->showUntilPainted() / 1000);
    state.PauseTiming();
    run->closeUntilGone();
    state.ResumeTiming();
  }
}
void BM_HouseInterstitialToFirstPaintHeadless(benchmark::State& state) {
  firstPaint(state, Output::Headless);
}
void BM_HouseInterstitialToFirstPaintInWindow(benchmark::State& state) {
  firstPaint(state, Output::Window);
}
BENCHMARK(BM_HouseInterstitialToFirstPaintHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HouseInterstitialToFirstPaintInWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// One frame (web pump, update, software draw) without a page and with the default interstitial
// open, whose picture keeps moving (its animation is on, as for players).
void BM_FrameWithHousePage(benchmark::State& state) {
  Run run;
  bool page = state.range(0) == 1;
  if (page) {
    run.showUntilPainted();
    for (int i = 0; i < 60; ++i) run.frame();
  }
  for (auto _ : state) run.frame();
  state.SetLabel(page ? "page open" : "no page");
}
BENCHMARK(BM_FrameWithHousePage)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Memory of the game (MiB) before a page opens (after a first page has warmed the engine up),
// while it is open, and after it closes; the web processes' memory while open; how long the
// processes take to go after the close.
void BM_MemoryAroundAHousePage(benchmark::State& state) {
  Run run;
  run.showUntilPainted();
  run.closeUntilGone();
  for (int i = 0; i < 30; ++i) run.frame();
  for (auto _ : state) {
    long before = rssKb("self");
    run.showUntilPainted();
    for (int i = 0; i < 60; ++i) run.frame();
    long open = rssKb("self");
    long children = 0;
    for (const std::string& pid : webProcesses()) children += rssKb(pid);
    double goneMs = run.closeUntilGone();
    for (int i = 0; i < 30; ++i) run.frame();
    long after = rssKb("self");
    state.counters["game_before_MiB"] = before / 1024.0;
    state.counters["game_open_MiB"] = open / 1024.0;
    state.counters["game_after_MiB"] = after / 1024.0;
    state.counters["web_processes_open_MiB"] = children / 1024.0;
    state.counters["processes_gone_ms"] = goneMs;
  }
}
BENCHMARK(BM_MemoryAroundAHousePage)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
