// The strategy's card choice in its three situations, on full hands.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Random.h"
#include "rules/AIStrategy.h"
#include "rules/Deck.h"

namespace hokm {
namespace {

CardPtr Make(Suit s, Rank r) { return std::make_shared<Card>(s, r); }

// Seat 1 with a 13-card hand of every suit from a seeded shuffle.
Player SeatOneHand() {
    Deck deck;
    SeededRandom source(9);
    deck.Shuffle(source);
    Player p(1, false);
    for (int i = 0; i < 13; ++i) p.AddCardToHand(deck.Deal());
    return p;
}

void BM_ChooseCard_Leading(benchmark::State& state) {
    Player p = SeatOneHand();
    TrickMap trick;
    for (auto _ : state) benchmark::DoNotOptimize(AIStrategy::ChooseCardToPlay(p, trick, Suit::Hearts, 1));
}
BENCHMARK(BM_ChooseCard_Leading);

void BM_ChooseCard_PartnerWinning(benchmark::State& state) {
    Player p = SeatOneHand();
    TrickMap trick;
    trick.Add(2, Make(Suit::Spades, Rank::Ace));
    trick.Add(3, Make(Suit::Spades, Rank::Two));
    for (auto _ : state) benchmark::DoNotOptimize(AIStrategy::ChooseCardToPlay(p, trick, Suit::Hearts, 2));
}
BENCHMARK(BM_ChooseCard_PartnerWinning);

void BM_ChooseCard_MustBeat(benchmark::State& state) {
    Player p = SeatOneHand();
    TrickMap trick;
    trick.Add(3, Make(Suit::Diamonds, Rank::Nine));
    trick.Add(0, Make(Suit::Diamonds, Rank::Ten));
    for (auto _ : state) benchmark::DoNotOptimize(AIStrategy::ChooseCardToPlay(p, trick, Suit::Hearts, 3));
}
BENCHMARK(BM_ChooseCard_MustBeat);

}  // namespace
}  // namespace hokm
