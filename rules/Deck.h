#pragma once
// The 52-card deck; index 0 is the top.

#include <array>
#include <memory>
#include <vector>

#include "platform/Random.h"
#include "rules/Card.h"

namespace hokm {

class Deck {
public:
    Deck() { CreateDeck(); }

    std::vector<CardPtr> cards;

    // All 52 cards, clubs to hearts, two to ace within each suit.
    void CreateDeck();
    // Fisher-Yates from the end with a new clock-seeded generator.
    void Shuffle();
    // The same shuffle with a given source (seeded runs, the server's crypto
    // source). A source that fails midway leaves every card in the deck.
    void Shuffle(RandomSource& source);
    // Removes and returns the top card; logs "Deck is empty!" and returns null when empty.
    CardPtr Deal();

    // The 52 cards in creation order, in one block their pointers share.
    static std::shared_ptr<std::array<Card, 52>> NewCardSet();
};

}  // namespace hokm
