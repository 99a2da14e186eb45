// One frame of the round screen (update and software draw) at phone resolutions, on one core.
#include <benchmark/benchmark.h>

#include "game/name_generator.h"
#include "platform/store/player_prefs.h"
#include "tests/support/game_fixture.h"

namespace {

void BM_RoundFrame(benchmark::State& state) {
  int width = static_cast<int>(state.range(0));
  int height = static_cast<int>(state.range(1));
  frente_test::GameFixture game(1, width, height);
  engine::PlayerPrefs::SetInt("Tiempo", 120);
  game.load("EscenaJuego");
  // Past the pre-countdown, into the running round with a word and the timer on show.
  game.runFor(6);
  for (auto _ : state) game.frame();
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}

BENCHMARK(BM_RoundFrame)
    ->Args({540, 1170})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
