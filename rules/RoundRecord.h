#pragma once
// What all four seats see alike of a game in play: the phase, the hakem,
// the cards played this round, the tricks and the score. The round engine
// keeps it, and each seat's view refers to it rather than copying it.

#include <array>
#include <vector>

#include "rules/Card.h"
#include "rules/GameState.h"

namespace hokm {

// A card as the table saw it played: by whom, and its face.
struct PlayedCard {
    int seat;
    Suit suit;
    Rank rank;
};

class RoundRecord {
public:
    GameState Phase() const { return phase_; }
    int Hakem() const { return hakem_; }
    // Every card played this round in playing order, four to a trick; the
    // unfinished trick's cards come last.
    const std::vector<PlayedCard>& Played() const { return played_; }
    // Taken this round by team 1 and team 2.
    const std::array<int, 2>& Tricks() const { return tricks_; }
    // Game points of team 1 and team 2.
    const std::array<int, 2>& Scores() const { return score_; }
    // The game points a team must reach.
    int RoundTarget() const { return roundTarget_; }

    // The record of a view made without an engine: a trick being played,
    // nothing played before it, no score.
    static const RoundRecord& Blank() {
        static const RoundRecord blank = [] {
            RoundRecord record;
            record.phase_ = GameState::Playing;
            record.roundTarget_ = 0;
            return record;
        }();
        return blank;
    }

protected:
    GameState phase_ = GameState::Setup;
    int hakem_ = 0;
    std::vector<PlayedCard> played_;
    std::array<int, 2> tricks_{};
    std::array<int, 2> score_{};
    int roundTarget_ = 7;
};

}  // namespace hokm
