// Whole-program figures of the headless game: launch to the first frame of the menu, alone and
// against a bare program, the libraries mapped at that frame, the peak memory of a 35-second
// round, unfilmed and filmed, and the longest frame of the first filmed round after launch.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_helpers.h"
#include "tests/support/temp_folder.h"

namespace {

struct Run {
  double seconds;
  long maxRssKb;
};

// Starts a program with no input, stdout to `log` (nowhere when empty).
pid_t startProgram(std::vector<std::string> args, const std::string& log = "") {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    int out = log.empty() ? null : open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(out, 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Runs a program to its end.
Run runProgram(std::vector<std::string> args, const std::string& log = "") {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = startProgram(std::move(args), log);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds, usage.ru_maxrss};
}

// The game's arguments (`program` first) for a scenario in a fresh data folder (kept while
// `folder` lives), with more options after the others.
std::vector<std::string> gameArguments(const char* program, frente_test::TempFolder& folder,
                                       const std::string& scenario,
                                       const std::vector<std::string>& more = {}) {
  auto file = folder.write("scenario.txt", scenario);
  std::string data = (folder.path() / "data").string();
  std::vector<std::string> args{program,  "--scenario", file.string(), "--data", data,
                                "--seed", "1"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Runs the game on a scenario in a fresh data folder, with more options after the others;
// stdout goes to `log` (nowhere when empty).
Run runGame(const std::string& scenario, const std::vector<std::string>& more = {},
            const std::string& log = "") {
  frente_test::TempFolder folder;
  return runProgram(gameArguments(FRENTE_BINARY, folder, scenario, more), log);
}

// The scenario quits after the first frame, which already shows the menu.
void BM_LaunchToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(runGame("0 quit\n").seconds);
}
BENCHMARK(BM_LaunchToFirstMenuFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Launch to quit of the game (to its first menu frame) and of a bare program that starts the
// libraries the menu stands on, turn about, 9 of each: the medians and their ratio.
void BM_LaunchAgainstBareProgram(benchmark::State& state) {
  std::vector<double> game, bare;
  for (auto _ : state) {
    for (int i = 0; i < 9; ++i) {
      game.push_back(runGame("0 quit\n").seconds * 1000);
      frente_test::TempFolder folder;
      bare.push_back(runProgram({FRENTE_BARE_LAUNCH, folder.path().string()}).seconds * 1000);
    }
    state.SetIterationTime(median(game) / 1000);
  }
  state.counters["game_ms"] = median(game);
  state.counters["bare_ms"] = median(bare);
  state.counters["ratio"] = median(game) / median(bare);
}
BENCHMARK(BM_LaunchAgainstBareProgram)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The shared libraries the game has mapped when its first menu frame is on screen (its
// screenshot is written).
void BM_LibrariesAtFirstMenuFrame(benchmark::State& state) {
  size_t libraries = 0;
  for (auto _ : state) {
    frente_test::TempFolder folder;
    auto shot = folder.path() / "menu.png";
    pid_t pid = startProgram(gameArguments(
        FRENTE_BINARY, folder, "0 shot " + shot.string() + "\n2 quit\n", {"--realtime"}));
    while (!std::filesystem::exists(shot) && waitpid(pid, nullptr, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::set<std::string> mapped;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
      auto path = line.find('/');
      if (path != std::string::npos && line.find(".so", path) != std::string::npos)
        mapped.insert(line.substr(path));
    }
    waitpid(pid, nullptr, 0);
    libraries = mapped.size();
  }
  state.counters["libraries"] = static_cast<double>(libraries);
}
BENCHMARK(BM_LibrariesAtFirstMenuFrame)->Iterations(1);

// Filming is switched off in the menu first.
void BM_PeakMemoryOfAnUnfilmed35SecondRound(benchmark::State& state) {
  const std::string round =
      "0.2 tap videoPressed\n0.5 tap startPressed\n1.0 tap startGame\n"
      "8 gravity 0 0 1\n8.3 gravity 0 0 0\n12 gravity 0 0 -1\n12.3 gravity 0 0 0\n"
      "20 swipe 250 0\n30 swipe -250 0\n42 quit\n";
  long peak = 0;
  for (auto _ : state) {
    Run run = runGame(round);
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.maxRssKb);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_PeakMemoryOfAnUnfilmed35SecondRound)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

// A filmed 35-second round on a 1080x2340 phone of class 540 (a 540x1170 film), on two cores,
// frames kept to the wall clock as a phone's screen keeps them; it quits once the film is
// finished. The category screen opens at 0.5 s.
const std::string kFilmedRound =
    "0.5 tap startPressed\n1.0 tap startGame\n8 gravity 0 0 1\n8.3 gravity 0 0 0\n"
    "20 swipe 250 0\n43 quit\n";
const std::vector<std::string> kPhone{"--realtime",  "--device", "screen=1080x2340", "--device",
                                      "gpu_mb=2048", "--device", "cores=8",          "--device",
                                      "mhz=2000",    "--device", "ram_mb=4000"};

// The recorder reports its frames in the log.
void BM_PeakMemoryOfAFilmedRound(benchmark::State& state) {
  frente_test::TempFolder logs;
  std::string log = (logs.path() / "stdout.txt").string();
  TwoCores cores;  // the game inherits them
  long peak = 0;
  for (auto _ : state) {
    Run run = runGame(kFilmedRound, kPhone, log);
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.maxRssKb);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find("Recording finished") != std::string::npos)
      state.SetLabel(line.substr(line.find(' ') + 1));
}
BENCHMARK(BM_PeakMemoryOfAFilmedRound)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The same round as the first of a launch, FFmpeg's libraries opening on the way: the longest
// gap between two frames on screen from the category screen to the results.
void BM_LongestFrameOfTheFirstFilmedRound(benchmark::State& state) {
  frente_test::TempFolder logs;
  std::string log = (logs.path() / "stdout.txt").string();
  TwoCores cores;
  double longest = 0;
  for (auto _ : state) {
    frente_test::TempFolder folder;
    std::vector<std::string> args =
        gameArguments(FRENTE_FIRST_FILMED_ROUND, folder, kFilmedRound, kPhone);
    args.insert(args.begin() + 1, "0.5");
    Run run = runProgram(args, log);
    state.SetIterationTime(run.seconds);
    std::ifstream in(log);
    std::string word;
    double ms = 0;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("longest_frame_ms ", 0) == 0) {
        std::istringstream(line) >> word >> ms;
        state.SetLabel(line);
      }
    longest = std::max(longest, ms);
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_LongestFrameOfTheFirstFilmedRound)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

}  // namespace
