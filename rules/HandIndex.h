#pragma once
// A hand by face: the ranks held in each suit and the order in which the
// cards arrived. The engine keeps one beside each seat's cards, so the
// questions the rules and the strategy ask of a hand (is a suit held, its
// lowest card, the lowest card above a rank) are bit scans rather than
// passes over the cards (bench/StrategyBench.cpp shows what that buys).
//
// Cards are named by keys that order them by rank, then by arrival: the
// smallest low key is the lowest card and, among equal ranks, the earliest,
// as the strategy's stable orderings ask; the largest high key is the
// highest card, the earliest among equal ranks.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "rules/Card.h"

namespace hokm {

class HandIndex {
public:
    // Keys of no card: above every low key, below every high key.
    static constexpr unsigned kNoLowKey = 16u << 8;
    static constexpr unsigned kNoHighKey = 0;

    HandIndex() = default;
    // The index of a hand whose cards arrived in this order.
    explicit HandIndex(std::span<const CardPtr> hand) {
        for (const CardPtr& card : hand) Add(*card);
    }

    // The card arrives after every card before it. A face twice (never
    // from one deck) is named by its first arrival; the second still
    // counts for the positions after it.
    void Add(const Card& card) {
        std::uint16_t& ranks = ranks_[At(card.CardSuit)];
        if (!(ranks & Bit(card.CardRank))) {
            ranks = static_cast<std::uint16_t>(ranks | Bit(card.CardRank));
            ArrivalOf(card) = static_cast<std::uint8_t>(arrivals_);
        }
        held_ |= std::uint64_t{1} << (arrivals_ & 63u);
        ++arrivals_;
    }
    void Remove(const Card& card) {
        std::uint16_t& ranks = ranks_[At(card.CardSuit)];
        if (!(ranks & Bit(card.CardRank))) return;
        ranks = static_cast<std::uint16_t>(ranks & ~Bit(card.CardRank));
        held_ &= ~(std::uint64_t{1} << (ArrivalOf(card) & 63u));
    }

    bool Holds(Suit suit) const { return ranks_[At(suit)] != 0; }
    // Position in the hand of the held card of this face; SIZE_MAX when none is held.
    std::size_t PositionOf(const Card& card) const {
        if (!(ranks_[At(card.CardSuit)] & Bit(card.CardRank))) return SIZE_MAX;
        return PositionOfArrival(ArrivalOf(card));
    }

    unsigned Lowest(Suit suit) const { return LowestOf(suit, ranks_[At(suit)]); }
    unsigned LowestAbove(Suit suit, Rank rank) const {
        return LowestOf(suit, ranks_[At(suit)] & ~((Bit(rank) << 1) - 1));
    }
    unsigned LowestOfAll() const {
        return std::min(std::min(Lowest(Suit::Clubs), Lowest(Suit::Diamonds)),
                        std::min(Lowest(Suit::Spades), Lowest(Suit::Hearts)));
    }
    unsigned Highest(Suit suit) const {
        // No branch on whether the suit is held (bench/StrategyBench.cpp).
        const unsigned ranks = ranks_[At(suit)];
        const auto rank = static_cast<unsigned>(std::bit_width(ranks | 1u) - 1);
        const unsigned key = (rank << 8 | (255u - arrival_[Slot(suit, rank)])) + 1;
        return ranks ? key : kNoHighKey;
    }
    std::size_t PositionOfLowKey(unsigned key) const { return PositionOfArrival(key & 0xFFu); }
    std::size_t PositionOfHighKey(unsigned key) const { return PositionOfArrival(255u - ((key - 1) & 0xFFu)); }

private:
    static std::size_t At(Suit suit) { return static_cast<std::size_t>(suit); }
    static unsigned Bit(Rank rank) { return 1u << static_cast<unsigned>(rank); }
    // A suit's ranks take 16 places; rank 16 (no card) falls on the next
    // suit's rank 0, which no card has, so it always reads 0.
    static std::size_t Slot(Suit suit, unsigned rank) { return At(suit) * 16 + rank; }
    std::uint8_t& ArrivalOf(const Card& card) { return arrival_[Slot(card.CardSuit, static_cast<unsigned>(card.CardRank))]; }
    std::uint8_t ArrivalOf(const Card& card) const {
        return arrival_[Slot(card.CardSuit, static_cast<unsigned>(card.CardRank))];
    }
    // An empty set of ranks scans to 16, whose arrival is always 0: the
    // key of no card, again without a branch.
    unsigned LowestOf(Suit suit, unsigned ranks) const {
        const auto rank = static_cast<unsigned>(std::countr_zero(ranks | 0x10000u));
        return rank << 8 | arrival_[Slot(suit, rank)];
    }
    // Cards held that arrived before that one.
    std::size_t PositionOfArrival(unsigned arrival) const {
        return CountBits(arrival >= 64 ? held_ : held_ & ((std::uint64_t{1} << arrival) - 1));
    }
    // A byte table rather than std::popcount (bench/StrategyBench.cpp); a
    // hand's arrivals fit a byte or two of it.
    static std::size_t CountBits(std::uint64_t bits) {
        std::size_t count = std::size_t{kBitsInByte[bits & 0xFFu]} + kBitsInByte[(bits >> 8) & 0xFFu];
        for (bits >>= 16; bits; bits >>= 8) count += kBitsInByte[bits & 0xFFu];
        return count;
    }
    static constexpr std::array<std::uint8_t, 256> kBitsInByte = [] {
        std::array<std::uint8_t, 256> table{};
        for (unsigned i = 1; i < 256; ++i) table[i] = static_cast<std::uint8_t>(table[i >> 1] + (i & 1u));
        return table;
    }();

    std::array<std::uint16_t, 4> ranks_{};  // bit r: the rank r of that suit is held
    std::array<std::uint8_t, 4 * 16 + 1> arrival_{};  // by suit and rank (Slot)
    std::uint64_t held_ = 0;  // bit a: the card that arrived a-th is held
    unsigned arrivals_ = 0;
};

}  // namespace hokm
