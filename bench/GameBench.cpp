// Whole games to 7 through the offline controller, as hokm-sim plays them.

#include <benchmark/benchmark.h>

#include "SimStats.h"
#include "SimTableView.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "rules/GameManager.h"

namespace hokm {
namespace {

void BM_GameToSeven(benchmark::State& state) {
    UniformRandom::Seed(1);
    SeededRandom shuffle(2);
    Scheduler scheduler;
    GameManager game(scheduler);
    game.settings.roundCount = 7;
    game.SetShuffleSource(&shuffle);
    sim::SimTableView view(scheduler, game);
    sim::SimStats stats;
    view.AddListener(&stats, false);
    game.uiManager = &view;
    for (auto _ : state) {
        view.BeginGame(7);
        game.StartNewGame();
        while (scheduler.RunNext()) {
        }
    }
    if (stats.games != static_cast<std::uint64_t>(state.iterations())) state.SkipWithError("a game did not end");
    state.counters["tricks/game"] = static_cast<double>(stats.tricks) / static_cast<double>(stats.games);
    state.SetItemsProcessed(static_cast<std::int64_t>(stats.games));
}
BENCHMARK(BM_GameToSeven)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hokm
