#pragma once
// A shuffle source that makes Deck::Shuffle produce chosen deals, so a test
// can give each seat the hand it needs.

#include <algorithm>
#include <array>
#include <deque>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "platform/Random.h"
#include "rules/Card.h"

namespace hokm::test {

// Index of a card in the unshuffled deck (clubs two first, hearts ace last).
inline int CreationIndex(Suit suit, Rank rank) {
    return static_cast<int>(suit) * 13 + static_cast<int>(rank) - 2;
}
inline int CreationIndex(const Card& card) { return CreationIndex(card.CardSuit, card.CardRank); }

using DeckOrder = std::vector<int>;  // 52 creation indexes, top of the deck first

// The deck order that deals these hands (each in deal order, 13 cards) when
// the packets go round from firstSeat.
inline DeckOrder OrderDealing(const std::array<std::vector<CardPtr>, 4>& hands, int firstSeat = 0) {
    DeckOrder order;
    auto take = [&](int i, std::size_t from, std::size_t count) {
        const int seat = (firstSeat + i) % 4;
        for (std::size_t c = from; c < from + count; ++c) order.push_back(CreationIndex(*hands[seat].at(c)));
    };
    for (int i = 0; i < 4; ++i) take(i, 0, 5);
    for (int i = 0; i < 4; ++i) take(i, 5, 4);
    for (int i = 0; i < 4; ++i) take(i, 9, 4);
    return order;
}

// Hands for the chosen seats; every other seat is filled from the unused
// cards in creation order.
inline std::array<std::vector<CardPtr>, 4> CompleteHands(const std::vector<std::vector<CardPtr>>& chosen) {
    std::array<std::vector<CardPtr>, 4> hands;
    for (std::size_t seat = 0; seat < chosen.size() && seat < 4; ++seat) hands[seat] = chosen[seat];
    std::vector<bool> used(52, false);
    for (const auto& hand : hands) {
        for (const auto& c : hand) used[CreationIndex(*c)] = true;
    }
    int next = 0;
    for (auto& hand : hands) {
        while (hand.size() < 13) {
            while (used[next]) ++next;
            used[next] = true;
            hand.push_back(std::make_shared<Card>(static_cast<Suit>(next / 13), static_cast<Rank>(next % 13 + 2)));
        }
    }
    return hands;
}

// The swaps Deck::Shuffle asks for, computed so the shuffled deck comes out
// in the queued orders, one per shuffle. With nothing queued it draws 0s.
class StackedDeck : public RandomSource {
public:
    void Queue(const DeckOrder& order) {
        if (order.size() != 52) throw std::invalid_argument("a deck has 52 cards");
        std::vector<int> cur(52);
        std::iota(cur.begin(), cur.end(), 0);
        for (std::size_t i = 52; i > 1; --i) {
            std::size_t last = i - 1;
            auto at = std::find(cur.begin(), cur.begin() + static_cast<long>(i), order[last]);
            std::size_t k = static_cast<std::size_t>(at - cur.begin());
            draws_.push_back(static_cast<std::uint32_t>(k));
            std::swap(cur[k], cur[last]);
        }
    }
    std::uint32_t NextBelow(std::uint32_t bound) override {
        if (draws_.empty()) return 0;
        std::uint32_t k = draws_.front();
        draws_.pop_front();
        return k < bound ? k : 0;
    }

private:
    std::deque<std::uint32_t> draws_;
};

}  // namespace hokm::test
