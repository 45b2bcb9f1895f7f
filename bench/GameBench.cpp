// Whole games to 7 through the offline controller, as hokm-sim plays them.
//
// One tuning shows only here: a cleared trick keeps its four cards until
// the next trick's cards take their places (rules/TrickMap.h). The 52 cards
// of a deck share one count, and the library's release reads both halves of
// it right after the last release wrote one half; four releases in a row
// wait on each other. Letting them go one a play gave +2 % games/s in
// hokm-sim (interleaved runs on one pinned core, best of nine).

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
