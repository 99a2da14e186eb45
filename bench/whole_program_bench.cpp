// Whole-program figures of the headless game: launch to the first frame of the menu, and the
// peak memory of a 35-second round.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>

#include "tests/support/temp_folder.h"

namespace {

struct Run {
  double seconds;
  long maxRssKb;
};

// Runs the game on a scenario in a fresh data folder; stdout goes nowhere.
Run runGame(const std::string& scenario) {
  frente_test::TempFolder folder;
  auto file = folder.write("scenario.txt", scenario);
  std::string data = (folder.path() / "data").string();
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    execl(FRENTE_BINARY, FRENTE_BINARY, "--scenario", file.c_str(), "--data", data.c_str(),
          "--seed", "1", static_cast<char*>(nullptr));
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

}  // namespace
