#include "rules/Deck.h"

#include <array>
#include <utility>

#include "platform/Log.h"

namespace hokm {

namespace {

using CardBlock = std::array<Card, 52>;

// One allocation holds all 52 cards; each pointer shares that block.
std::shared_ptr<CardBlock> NewCardBlock() {
    return std::make_shared<CardBlock>(CardBlock{
#define HOKM_SUIT(S)                                                                                            \
    Card(S, Rank::Two), Card(S, Rank::Three), Card(S, Rank::Four), Card(S, Rank::Five), Card(S, Rank::Six),     \
        Card(S, Rank::Seven), Card(S, Rank::Eight), Card(S, Rank::Nine), Card(S, Rank::Ten),                    \
        Card(S, Rank::Jack), Card(S, Rank::Queen), Card(S, Rank::King), Card(S, Rank::Ace)
        HOKM_SUIT(Suit::Clubs), HOKM_SUIT(Suit::Diamonds), HOKM_SUIT(Suit::Spades), HOKM_SUIT(Suit::Hearts)
#undef HOKM_SUIT
    });
}

}  // namespace

std::shared_ptr<CardBlock> Deck::FreshBlock() {
    if (!block_ || block_.use_count() != 1) block_ = NewCardBlock();
    return block_;
}

namespace {

using CardOrder = std::array<std::uint8_t, 52>;

CardOrder CreationOrder() {
    CardOrder order;
    for (std::uint8_t i = 0; i < order.size(); ++i) order[i] = i;
    return order;
}

}  // namespace

void Deck::Fill(const std::array<std::uint8_t, 52>& order) {
    auto block = FreshBlock();
    // Assigned in place: cheaper than 52 push_backs, and any cards left from
    // before are released by the assignment.
    cards.resize(order.size());
    auto slot = cards.begin();
    for (std::uint8_t i : order) *slot++ = CardPtr(block, &(*block)[i]);
}

void Deck::CreateDeck() { Fill(CreationOrder()); }

void Deck::CreateShuffled(RandomSource& source) {
    CardOrder order = CreationOrder();
    try {
        source.ShuffleOrder(order.data(), order.size());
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
    std::size_t i = cards.size();
    while (i > 1) {
        std::size_t k = source.NextBelow(static_cast<std::uint32_t>(i));
        --i;
        cards[k].swap(cards[i]);
    }
}

CardPtr Deck::Deal() {
    if (cards.empty()) {
        Log::Error("Deck is empty!");
        return nullptr;
    }
    CardPtr top = std::move(cards.front());
    cards.pop_front();
    return top;
}

}  // namespace hokm
