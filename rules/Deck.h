#pragma once
// The 52-card deck; index 0 is the top.

#include <array>
#include <cstdint>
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
    // CreateDeck, then Shuffle(source), in one pass.
    void CreateShuffled(RandomSource& source);
    // Fisher-Yates from the end with a new clock-seeded generator.
    void Shuffle();
    // The same shuffle with a given source (seeded runs, the server's crypto
    // source), of a deck of at most 256 cards. A source that fails midway
    // leaves every card in the deck.
    void Shuffle(RandomSource& source);
    // Removes and returns the top card; logs "Deck is empty!" and returns null when empty.
    CardPtr Deal();

    // The 52 cards in creation order, in one block their pointers share.
    static std::shared_ptr<std::array<Card, 52>> NewCardSet();

private:
    using CardBlock = std::array<Card, 52>;
    using CardOrder = std::array<std::uint8_t, 52>;
    // The cards in that order of the creation order, from a block no card
    // of which is held anywhere.
    void Fill(const CardOrder& order);

    // The 52 cards live in one block that their pointers share; it is
    // reused while no card of it is held (bench/GameBench.cpp).
    std::shared_ptr<CardBlock> block_;
};

}  // namespace hokm
