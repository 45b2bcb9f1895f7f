// The hard computer player's decisions: the hokm from five cards, the first
// lead of a round (the widest search) and a card in the middle of a round.
// hokm-sim --team-a hard gives the 99th percentile over whole games.

#include <benchmark/benchmark.h>

#include "platform/Random.h"
#include "rules/AIStrategy.h"
#include "rules/RoundEngine.h"
#include "rules/SearchBot.h"

namespace hokm {
namespace {

// A seeded round, dealt and named, after that many cards.
RoundEngine RoundAfter(std::uint64_t seed, int plays) {
    SeededRandom random(seed);
    RoundEngine round;
    round.NewGame(0, 7);
    round.StartRound(random);
    round.DealAvailable();
    if (plays < 0) return round;  // the hakem still to name the hokm
    round.NameHokm(0, AIStrategy::ChooseHokm(round.HokmHand()));
    round.DealAvailable();
    for (int i = 0; i < plays; ++i) {
        round.PlayAt(round.Turn(), AIStrategy::ChooseCardIndex(round.ViewOf(round.Turn())));
        if (round.Phase() == GameState::EvaluatingTrick) round.CloseTrick();
    }
    return round;
}

void BM_SearchBot_Hokm(benchmark::State& state) {
    const RoundEngine round = RoundAfter(3, -1);
    SearchBot bot(1);
    for (auto _ : state) benchmark::DoNotOptimize(bot.ChooseHokm(round.ViewOf(0)));
}
BENCHMARK(BM_SearchBot_Hokm)->Unit(benchmark::kMillisecond);

void BM_SearchBot_FirstLead(benchmark::State& state) {
    const RoundEngine round = RoundAfter(3, 0);
    SearchBot bot(1);
    for (auto _ : state) benchmark::DoNotOptimize(bot.ChooseCard(round.ViewOf(round.Turn())));
}
BENCHMARK(BM_SearchBot_FirstLead)->Unit(benchmark::kMillisecond);

void BM_SearchBot_MidRound(benchmark::State& state) {
    const RoundEngine round = RoundAfter(3, 17);
    SearchBot bot(1);
    for (auto _ : state) benchmark::DoNotOptimize(bot.ChooseCard(round.ViewOf(round.Turn())));
}
BENCHMARK(BM_SearchBot_MidRound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hokm
