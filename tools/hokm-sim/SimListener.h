#pragma once
// What a simulated game reports: one call per event of the trace.

#include <array>
#include <vector>

#include "rules/Card.h"

namespace hokm::sim {

struct RoundResult {
    int team1Tricks = 0;
    int team2Tricks = 0;
    int points = 0;
    int winner = 0;  // team 1 or 2
    int score1 = 0;
    int score2 = 0;
    int nextHakem = 0;
};

class SimListener {
public:
    virtual ~SimListener() = default;
    virtual void OnGameStart(int /*rounds*/) {}
    // deck: the 52 cards in shuffled order; hands: each seat's cards in deal order.
    virtual void OnDeal(int /*hakem*/, const std::vector<CardPtr>& /*deck*/,
                        const std::array<std::vector<CardPtr>, 4>& /*hands*/) {}
    virtual void OnHokm(Suit /*suit*/) {}
    virtual void OnPlay(int /*seat*/, const Card& /*card*/) {}
    virtual void OnTrick(int /*winner*/, int /*team1Tricks*/, int /*team2Tricks*/) {}
    virtual void OnRound(const RoundResult& /*result*/) {}
    virtual void OnGame(int /*score1*/, int /*score2*/) {}
};

}  // namespace hokm::sim
