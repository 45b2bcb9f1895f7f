/*
 * Creates, shuffles and deals a deck whose cards are shared pointers into one block of 52.
 * CreateDeck and CreateShuffled lay out a full deck through Fill, Shuffle reorders only the cards
 * still there, and Deal takes them from the front.
 */
#include "rules/Deck.h"

#include <array>
#include <memory>
#include <utility>

#include "platform/Log.h"

namespace hokm {

namespace {

// An index is suit * 13 + rank - 2 in the order of NewCardSet: the Queen of Spades is 26 + 10 =
// 36.
constexpr std::array<std::uint8_t, 52> kCreationOrder = [] {
    std::array<std::uint8_t, 52> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint8_t>(i);
    return order;
}();

}  // namespace

std::shared_ptr<std::array<Card, 52>> Deck::NewCardSet() {
    return std::make_shared<std::array<Card, 52>>(std::array<Card, 52>{
#define HOKM_SUIT(S)                                                                                            \
    Card(S, Rank::Two), Card(S, Rank::Three), Card(S, Rank::Four), Card(S, Rank::Five), Card(S, Rank::Six),     \
        Card(S, Rank::Seven), Card(S, Rank::Eight), Card(S, Rank::Nine), Card(S, Rank::Ten),                    \
        Card(S, Rank::Jack), Card(S, Rank::Queen), Card(S, Rank::King), Card(S, Rank::Ace)
        HOKM_SUIT(Suit::Clubs), HOKM_SUIT(Suit::Diamonds), HOKM_SUIT(Suit::Spades), HOKM_SUIT(Suit::Hearts)
#undef HOKM_SUIT
    });
}

void Deck::Fill(const CardOrder& order) {
    cards.clear();
    // The block is reused only if no dealt card still points into it; clearing the deck first
    // drops its own shares from the count.
    if (!block_ || block_.use_count() != 1) block_ = NewCardSet();
    // Each pointer shares ownership of the whole block, so a single held card keeps all 52 alive.
    for (std::uint8_t i : order) cards.emplace_back(block_, &(*block_)[i]);
}

void Deck::CreateDeck() { Fill(kCreationOrder); }

void Deck::CreateShuffled(RandomSource& source) {
    CardOrder order = kCreationOrder;
    try {
        source.ShuffleOrder(order);
    } catch (...) {
        Fill(order);  // a failing source loses no card
        throw;
    }
    Fill(order);
}

void Deck::Shuffle() {
    ClockSeededRandom source;
    Shuffle(source);
}

void Deck::Shuffle(RandomSource& source) {
    std::vector<std::uint8_t> order(cards.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint8_t>(i);
    // Drawn before any card is moved, so a source that throws leaves the deck as it was.
    source.ShuffleOrder(order);
    std::vector<CardPtr> shuffled;
    shuffled.reserve(cards.size());
    for (std::uint8_t i : order) shuffled.push_back(std::move(cards[i]));
    cards = std::move(shuffled);
}

// Answers null for an empty deck, so callers must check.
CardPtr Deck::Deal() {
    if (cards.empty()) {
        Log::Error("Deck is empty!");
        return nullptr;
    }
    CardPtr top = std::move(cards.front());
    cards.erase(cards.begin());
    return top;
}

}  // namespace hokm
