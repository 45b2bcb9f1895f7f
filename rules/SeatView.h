#pragma once
// What one seat may see of a round: its own cards, the table and what has
// been played. The computer players decide from this alone, so no bot can
// read another seat's hand.

#include <optional>
#include <span>

#include "rules/Card.h"
#include "rules/HandIndex.h"
#include "rules/RoundRecord.h"
#include "rules/TrickMap.h"

namespace hokm {

struct SeatView {
    SeatView(int seat, std::span<const CardPtr> hand, const TrickMap& trick, std::optional<Suit> hokm,
             const RoundRecord& round = RoundRecord::Blank())
        : seat(seat), hand(hand), trick(trick), hokm(hokm), round(round) {}

    int seat;
    // The seat's cards in the order received; while the hokm is still to be
    // named, only the first packet of five.
    std::span<const CardPtr> hand;
    // The trick in progress, in playing order.
    const TrickMap& trick;
    std::optional<Suit> hokm;
    // The hand's index, when its keeper has one up to date; null otherwise.
    const HandIndex* index = nullptr;
    // The phase, hakem, cards played, tricks and score, as the engine has
    // them now: referred to, not copied, as the view is made for every
    // computer decision (bench/GameBench.cpp).
    const RoundRecord& round;
};

}  // namespace hokm
