#pragma once
// Rounds in play from seeded deals, the strategy at every seat, stopped at
// a chosen number of cards: positions for the computer players' tests.

#include <cstdint>

#include "platform/Random.h"
#include "rules/AIStrategy.h"
#include "rules/RoundEngine.h"

namespace hokm::test {

// A round dealt from the seed with its hokm named, then plays cards played,
// every full trick judged: the next seat to play is engine.Turn().
inline RoundEngine RoundAfter(std::uint64_t seed, int plays) {
    SeededRandom random(seed);
    RoundEngine engine;
    engine.NewGame(static_cast<int>(random.NextBelow(4)), 7);
    engine.StartRound(random);
    engine.DealAvailable();
    engine.NameHokm(engine.Hakem(), AIStrategy::ChooseHokm(engine.HokmHand()));
    engine.DealAvailable();
    for (int played = 0; played < plays && engine.Phase() == GameState::Playing; ++played) {
        const int seat = engine.Turn();
        engine.PlayAt(seat, AIStrategy::ChooseCardIndex(engine.ViewOf(seat)));
        if (engine.Phase() == GameState::EvaluatingTrick) engine.CloseTrick();
    }
    return engine;
}

// The same round with the cards in other seats' hands as given.
inline RoundEngine WithHands(const RoundEngine& engine, const std::array<std::vector<CardPtr>, kSeats>& hands) {
    PlayPosition position;
    position.hands = hands;
    position.hokm = *engine.Hokm();
    position.hakem = engine.Hakem();
    position.leader = engine.TrickStarter();
    position.trick = engine.Trick();
    position.played = engine.Played();
    position.tricks = {engine.TricksWon(1), engine.TricksWon(2)};
    position.score = {engine.Score(1), engine.Score(2)};
    position.roundTarget = engine.RoundTarget();
    RoundEngine other;
    other.SetUpPlay(position);
    return other;
}

}  // namespace hokm::test
