#pragma once
// What one seat may see of a round: its own cards, the table and what has
// been played. The computer players decide from this alone, so no bot can
// read another seat's hand.

#include <array>
#include <optional>
#include <span>

#include "rules/Card.h"
#include "rules/GameState.h"
#include "rules/HandIndex.h"
#include "rules/TrickMap.h"

namespace hokm {

// A card as the table saw it played: by whom, and its face.
struct PlayedCard {
    int seat;
    Suit suit;
    Rank rank;
};

struct SeatView {
    SeatView(int seat, std::span<const CardPtr> hand, const TrickMap& trick, std::optional<Suit> hokm)
        : seat(seat), hand(hand), trick(trick), hokm(hokm) {}

    int seat;
    // The seat's cards in the order received; while the hokm is still to be
    // named, only the first packet of five.
    std::span<const CardPtr> hand;
    // The trick in progress, in playing order.
    const TrickMap& trick;
    std::optional<Suit> hokm;
    // The hand's index, when its keeper has one up to date; null otherwise.
    const HandIndex* index = nullptr;
    GameState phase = GameState::Playing;
    int hakem = 0;
    // Every card played this round in playing order, four to a trick; the
    // unfinished trick's cards come last.
    std::span<const PlayedCard> played;
    std::array<int, 2> tricks{};  // taken this round by team 1 and team 2
    std::array<int, 2> score{};   // game points of team 1 and team 2
    int roundTarget = 0;
};

}  // namespace hokm
