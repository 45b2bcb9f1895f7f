#pragma once
// The 52-card deck; index 0 is the top.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Random.h"
#include "rules/Card.h"
#include "rules/DeckCards.h"

namespace hokm {

class Deck {
public:
    Deck() { CreateDeck(); }

    DeckCards cards;

    // All 52 cards, clubs to hearts, two to ace within each suit.
    void CreateDeck();
    // Fisher-Yates from the end with a new clock-seeded generator.
    void Shuffle();
    // The same shuffle with a given source (seeded runs, the server's crypto source).
    void Shuffle(RandomSource& source);
    // CreateDeck then Shuffle(source), the same order from the same draws,
    // without moving each card through the swaps.
    void CreateShuffled(RandomSource& source);
    // Removes and returns the top card; logs "Deck is empty!" and returns null when empty.
    CardPtr Deal();

private:
    // The 52 cards of the last deck built, shared by its card pointers.
    std::shared_ptr<std::array<Card, 52>> block_;
    // A block for a new deck: the last one again once none of its cards is
    // held anywhere, since then no one can tell it from a new one.
    std::shared_ptr<std::array<Card, 52>> FreshBlock();
    // Exactly the 52 cards, in that order of creation indexes.
    void Fill(const std::array<std::uint8_t, 52>& order);
};

}  // namespace hokm
