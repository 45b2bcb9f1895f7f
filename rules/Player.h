#pragma once
// One seat of a game: its number, its hand in the order received, and
// whether the user plays it.

#include <vector>

#include "rules/Card.h"

namespace hokm {

class Player {
public:
    Player(int id, bool isHuman) : PlayerId(id), IsHuman(isHuman) {}

    int PlayerId;
    std::vector<CardPtr> Hand;
    bool IsHuman;

    void AddCardToHand(CardPtr card) { Hand.push_back(std::move(card)); }
    // Removes this very card object; a different object of the same face is not in the hand.
    void PlayCard(const CardPtr& card);
    void ClearHand() { Hand.clear(); }
};

// Seats 0 and 2 are team 1, seats 1 and 3 team 2.
inline int TeamOf(int seat) { return (seat | 2) == 3 ? 2 : 1; }
inline int PartnerOf(int seat) { return (seat + 2) % 4; }

}  // namespace hokm
