// Whole-program figures of the headless game: launch to the first frame of the menu, and the
// peak memory of a 35-second round, plain and filmed.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sched.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

struct Run {
  double seconds;
  long maxRssKb;
};

// Runs the game on a scenario in a fresh data folder, with more options after the others;
// stdout goes to `log` (nowhere when empty).
Run runGame(const std::string& scenario, const std::vector<std::string>& more = {},
            const std::string& log = "") {
  frente_test::TempFolder folder;
  auto file = folder.write("scenario.txt", scenario);
  std::string data = (folder.path() / "data").string();
  std::vector<std::string> args{FRENTE_BINARY, "--scenario", file.string(), "--data", data,
                                "--seed",      "1"};
  args.insert(args.end(), more.begin(), more.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    int out = log.empty() ? null : open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(out, 1);
    execv(FRENTE_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds, usage.ru_maxrss};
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

void BM_PeakMemoryOfA35SecondRound(benchmark::State& state) {
  const std::string round =
      "0.5 tap startPressed\n1.0 tap startGame\n"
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
BENCHMARK(BM_PeakMemoryOfA35SecondRound)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

// A filmed 35-second round on a 1080x2340 phone of class 540 (a 540x1170 film), on two cores,
// frames kept to the wall clock as a phone's screen keeps them; it quits once the film is
// finished. The recorder reports its frames in the log.
void BM_PeakMemoryOfAFilmedRound(benchmark::State& state) {
  const std::string round =
      "0.5 tap startPressed\n1.0 tap startGame\n8 gravity 0 0 1\n8.3 gravity 0 0 0\n"
      "20 swipe 250 0\n43 quit\n";
  const std::vector<std::string> phone{"--realtime",  "--device", "screen=1080x2340", "--device",
                                       "gpu_mb=2048", "--device", "cores=8",          "--device",
                                       "mhz=2000",    "--device", "ram_mb=4000"};
  frente_test::TempFolder logs;
  std::string log = (logs.path() / "stdout.txt").string();
  cpu_set_t two, saved;
  sched_getaffinity(0, sizeof saved, &saved);
  CPU_ZERO(&two);
  CPU_SET(0, &two);
  CPU_SET(1, &two);
  sched_setaffinity(0, sizeof two, &two);  // the game inherits it
  long peak = 0;
  for (auto _ : state) {
    Run run = runGame(round, phone, log);
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.maxRssKb);
  }
  sched_setaffinity(0, sizeof saved, &saved);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find("Recording finished") != std::string::npos)
      state.SetLabel(line.substr(line.find(' ') + 1));
}
BENCHMARK(BM_PeakMemoryOfAFilmedRound)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
