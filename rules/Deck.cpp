#include "rules/Deck.h"

#include <array>
#include <memory>
#include <utility>

#include "platform/Log.h"

namespace hokm {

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

void Deck::CreateDeck() {
    auto block = NewCardSet();
    cards.clear();
    for (Card& card : *block) cards.emplace_back(block, &card);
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
    cards.erase(cards.begin());
    return top;
}

}  // namespace hokm
