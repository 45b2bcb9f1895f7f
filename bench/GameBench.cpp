// Whole games to 7 through the offline controller, as hokm-sim plays them.
//
// Measured on these whole games, hokm-sim --seed 7 run two ways: its
// instructions under callgrind (--games 1000), which a loaded machine cannot
// blur, and its whole-process CPU time (--games 20000, nine alternating runs
// of each build on one pinned core, best run):
// - the engine's view of a seat and the controller's bot lookup inline in
//   their headers (rules/RoundEngine.h, rules/GameManager.h), and the deal's
//   cards dealt by a plain loop that leaves the controller's sequence only
//   for a card in flight: 531.7 -> 505.1 M instructions (-5 %);
// - a played card moved to the trick before its emptied place goes to the
//   end of the hand by swaps, rather than the hand's erase (rules/
//   RoundEngine.cpp): 1.07 -> 1.02 s, for about the same instructions. The
//   erase's moves store pointer pairs whole and read them back half by
//   half, which the processor cannot forward and waits on;
// - a closed trick's counts stored from registers rather than copied from
//   the pair just stored (RoundEngine::CloseTrick), for the same reason:
//   its share of the run fell from 3.8 % to under 2 % (perf).
//
// Then, measured the same way (callgrind instructions for 1000 games, each
// step on the one before):
// - the controller's ShowPlay inlined into its two callers (the computer's
//   turn and the user's card, rules/GameManager.cpp): -6.3 M (-1.4 %);
// - one turn sequence kept from round to round rather than a new one each
//   round (GameManager::StartTurnSequence): -4.2 M (-0.9 %);
// - the simulator's table reporting a card to its listeners out of line
//   (tools/hokm-sim/SimTableView.h): -7.2 M (-1.5 %);
// - the trick's seats as a bit set rather than a scan (rules/TrickMap.h):
//   -1.2 M. With the scheduler's two (bench/SchedulerBench.cpp), hokm-sim
//   went from 490.3 to 463.9 M instructions for 1000 games (-5.4 %).
// - a played card's suit and rank read once, and its history entry stored
//   before the hand's index is updated (RoundEngine::PlayHeld): the index's
//   byte stores may alias the card, so reading after them reloads it:
//   463.9 -> 458.7 M (-1.1 %). Storing the entry after the index's update
//   gives the loss back (463.7 M).
// Left out: AIStrategy::ChooseCardIndex with one call of Choose, which the
// compiler then inlines (+9.9 M: the decision's body spills more); the
// next seat as (turn + 1) & 3 (-1.4 M, too little to tell in CPU time);
// the scheduler's queue grown out of line before its push (the wake still
// saves six registers); RoundEngine::PlayHeld inlined into Play and PlayAt
// (+1.2 M),
// the wake's Resumption::After forced inline into its callers (-0.5 M, in
// the noise), and the deck's fill from a local copy of its block (-0.9 M,
// no change in CPU time).
//
// Then, the same way (each step on the one before):
// - the deal's seat taken by a mask, and the hand's index fed from the
//   deck's card before it moves to the hand rather than read back from the
//   hand (RoundEngine::DealNext): 458.7 -> 455.4 M;
// - RoundEngine::PlayAt and its turn check inline in rules/RoundEngine.h,
//   so that a computer's card reaches PlayHeld in one call: -3.6 M;
// - a view that follows no single card (TableView::FollowsCards: the
//   simulator with no listener for the deal and the plays) is not told of
//   each dealt and played card, two virtual calls a card that did nothing
//   there: -18.3 M (-4 %);
// - the hand index's arrivals in rows of 16 (bench/StrategyBench.cpp): -4.2 M;
// - the deal's waits out of line: DealAllowedCards is started only once a
//   card is in flight, and the rest of the deal after the hokm runs as a
//   sequence only then (GameManager::SetHokm). A deal with no flight, the
//   simulator's, then makes no sequence frames: -5.5 M and -4.4 M (-2.3 %).
// Left out: PlayHeld's result built at its end from the card's suit (+6 M:
// the suits stay live across the hand's update and spill).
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
#include "rules/Deck.h"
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

// A new shuffled deck each round (rules/Deck.h). Two tunings: the 52 cards'
// block is reused while no card of it is held (no allocation, no 52 card
// constructions), and a seeded source shuffles the whole order in one call,
// its state in registers, rather than in 51 virtual draws.
// _Reused is what a round does; _FreshPerDraw holds one card so that the
// block cannot be reused and draws through NextBelow alone, as before.
// Measured: about 500 ns against 610 ns a deck; in hokm-sim (7 alternating
// runs on one pinned core) the median CPU time fell by about 2 %.
class PerDrawSource final : public RandomSource {
public:
    explicit PerDrawSource(std::uint64_t seed) : inner_(seed) {}
    std::uint32_t NextBelow(std::uint32_t bound) override { return inner_.NextBelow(bound); }

private:
    SeededRandom inner_;
};

void BM_NewDeck_Reused(benchmark::State& state) {
    SeededRandom source(3);
    Deck deck;
    for (auto _ : state) {
        deck.CreateShuffled(source);
        benchmark::DoNotOptimize(deck.cards.data());
    }
}
BENCHMARK(BM_NewDeck_Reused);

void BM_NewDeck_FreshPerDraw(benchmark::State& state) {
    PerDrawSource source(3);
    Deck deck;
    for (auto _ : state) {
        const CardPtr held = deck.cards.front();
        deck.CreateShuffled(source);
        benchmark::DoNotOptimize(deck.cards.data());
    }
}
BENCHMARK(BM_NewDeck_FreshPerDraw);

}  // namespace
}  // namespace hokm
