// The strategy's card choice.
//
// The computer players decide from an index of each hand (rules/HandIndex.h)
// that the round engine keeps card by card, not from passes over the hand.
// On thousands of shuffled situations, where the processor cannot learn the
// hands, BM_ChooseCard_Shuffled_KeptIndex against _IndexFromHand (the index
// built for the one call, as for a plain hand) shows what keeping it buys.
// Two choices inside the index were measured on whole simulated games
// (hokm-sim, interleaved runs on one pinned core, best of nine): keys taken
// without a branch on whether a suit is held (+2.7 % games/s; on shuffled
// hands that branch is a coin toss), and a byte table for counting the cards
// before a position instead of std::popcount, which is a library call on the
// baseline x86-64 target (+3.5 %). The arrivals by face sit in one row of
// 16 places a suit rather than 17, so that a face's place is a shift and an
// add: 433.5 -> 429.4 M instructions for hokm-sim --games 1000 --seed 7
// under callgrind (-1 %), in the deal, the plays and the choices alike.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Random.h"
#include "rules/AIStrategy.h"
#include "rules/Deck.h"
#include "rules/HandIndex.h"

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
    trick.Add(3, Make(Suit::Spades, Rank::Ace));
    trick.Add(0, Make(Suit::Spades, Rank::Two));
    for (auto _ : state) benchmark::DoNotOptimize(AIStrategy::ChooseCardToPlay(p, trick, Suit::Hearts, 3));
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

// A seat's hand of 1 to 13 cards, the index kept for it, and a trick of 0
// to 3 cards before it, all from one shuffle.
struct Situation {
    int seat = 0;
    std::vector<CardPtr> hand;
    HandIndex index;
    TrickMap trick;
    Suit hokm = Suit::Clubs;
};

const std::vector<Situation>& ShuffledSituations() {
    static const std::vector<Situation> situations = [] {
        std::vector<Situation> all(4096);
        SeededRandom random(31);
        for (Situation& s : all) {
            Deck deck;
            deck.Shuffle(random);
            s.seat = static_cast<int>(random.NextBelow(4));
            const int tricked = static_cast<int>(random.NextBelow(4));
            for (int i = 0; i < tricked; ++i) s.trick.Add((s.seat + 4 - tricked + i) % 4, deck.Deal());
            const int size = 1 + static_cast<int>(random.NextBelow(13));
            for (int i = 0; i < size; ++i) s.hand.push_back(deck.Deal());
            s.index = HandIndex(s.hand);
            s.hokm = static_cast<Suit>(random.NextBelow(4));
        }
        return all;
    }();
    return situations;
}

template <bool kKeptIndex>
void ChooseOnShuffledSituations(benchmark::State& state) {
    const auto& situations = ShuffledSituations();
    std::size_t i = 0;
    for (auto _ : state) {
        const Situation& s = situations[i++ % situations.size()];
        SeatView view(s.seat, s.hand, s.trick, s.hokm);
        if (kKeptIndex) view.index = &s.index;
        benchmark::DoNotOptimize(AIStrategy::ChooseCardIndex(view));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_ChooseCard_Shuffled_KeptIndex(benchmark::State& state) { ChooseOnShuffledSituations<true>(state); }
BENCHMARK(BM_ChooseCard_Shuffled_KeptIndex);

void BM_ChooseCard_Shuffled_IndexFromHand(benchmark::State& state) { ChooseOnShuffledSituations<false>(state); }
BENCHMARK(BM_ChooseCard_Shuffled_IndexFromHand);

}  // namespace
}  // namespace hokm
