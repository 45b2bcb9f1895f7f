#pragma once
// The computer players' decisions: stateless functions over what a seat may
// see (SeatView), with the entry points the offline game calls them by.

#include <cstddef>
#include <span>
#include <vector>

#include "rules/Card.h"
#include "rules/Player.h"
#include "rules/SeatView.h"
#include "rules/TrickMap.h"

namespace hokm {

class AIStrategy {
public:
    // The suit the hakem names from its first five cards.
    static Suit ChooseHokm(std::span<const CardPtr> hand);
    // Index in view.hand of the card to play, always a valid one; the
    // hand's size when it is empty.
    static std::size_t ChooseCardIndex(const SeatView& view);
    // One of the player's valid cards (trickStarterIndex is accepted and unused).
    static CardPtr ChooseCardToPlay(const Player& aiPlayer, const TrickMap& currentTrick, Suit hokmSuit,
                                    int trickStarterIndex);
    static std::vector<CardPtr> GetValidCards(const Player& player, const TrickMap& currentTrick);
    // Seat of the card winning the trick so far, -1 for an empty trick.
    static int GetCurrentWinningPlayer(const TrickMap& trick, Suit hokmSuit);
};

}  // namespace hokm
