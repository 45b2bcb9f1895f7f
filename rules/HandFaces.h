#pragma once
// A hand as one 64-bit word, bit 16 * suit + rank per card, with each card's
// place in the order of arrival by the same index. Questions such as "the
// lowest card of a suit" become bit scans instead of passes over the hand.
// Cards are compared by keys rank << 8 | arrival, so among equal ranks the
// earliest card wins, as in a stable ordering of the hand. Arrival order is
// the hand's order, and unlike positions it does not change when a card
// leaves: a card's position is the number of held cards that came before it.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/Card.h"

namespace hokm::detail {

class HandFaces {
public:
    static constexpr unsigned kNone = ~0u;  // no such card, for low keys; 0 for high keys

    HandFaces() = default;

    // A hand holds at most 52 cards, so arrivals fit the key's 8 bits.
    explicit HandFaces(const std::vector<CardPtr>& hand) {
        // Backwards, so that a face held twice keeps its earlier arrival.
        for (std::size_t i = hand.size(); i-- > 0;) {
            unsigned bit = BitOf(*hand[i]);
            faces_ |= std::uint64_t{1} << bit;
            arrival_[bit] = static_cast<std::uint8_t>(i);
        }
        count_ = hand.size();
        exact_ = BitCount(faces_) == count_;  // no face twice
        nextArrival_ = hand.size();
        held_ = count_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count_) - 1;
    }

    // Kept up to date card by card, for a hand whose cards arrive at the end
    // and leave from anywhere.
    void Add(const Card& card) {
        const unsigned bit = BitOf(card);
        exact_ &= !((faces_ >> bit) & 1u) & (nextArrival_ < 64);
        faces_ |= std::uint64_t{1} << bit;
        arrival_[bit] = static_cast<std::uint8_t>(nextArrival_);
        held_ |= std::uint64_t{1} << (nextArrival_ & 63);
        ++nextArrival_;
        ++count_;
    }
    void Remove(const Card& card) {
        const unsigned bit = BitOf(card);
        faces_ &= ~(std::uint64_t{1} << bit);
        held_ &= ~(std::uint64_t{1} << (arrival_[bit] & 63));
        --count_;
    }
    // Whether this record matches a hand of that many cards. A face held
    // twice makes it inexact for good: such a hand is read afresh.
    bool Tracks(std::size_t handSize) const { return exact_ && count_ == handSize; }

    bool Holds(Suit suit) const { return SuitMask(suit) != 0; }
    // Position of the card of this face, or SIZE_MAX when none is held.
    std::size_t PositionOfFace(const Card& card) const {
        const unsigned bit = BitOf(card);
        return (faces_ >> bit) & 1u ? PositionOf(arrival_[bit]) : SIZE_MAX;
    }
    // Low key of the suit's lowest card, kNone when void.
    unsigned Lowest(Suit suit) const { return LowestIn(suit, SuitMask(suit)); }
    // Low key of the suit's lowest card above a rank, kNone when none is.
    unsigned LowestAbove(Suit suit, Rank rank) const {
        return LowestIn(suit, SuitMask(suit) & (~0u << (static_cast<unsigned>(rank) + 1)));
    }
    // High key (larger is higher, then earlier) of the suit's highest card, 0 when void.
    unsigned Highest(Suit suit) const {
        unsigned mask = SuitMask(suit);
        unsigned rank = 31u - static_cast<unsigned>(std::countl_zero(mask | 1u));
        unsigned key = (rank << 8 | (255u - arrival_[Base(suit) + rank])) + 1;
        return mask ? key : 0u;
    }
    // Position in the hand of the card a key names.
    std::size_t LowPosition(unsigned key) const { return PositionOf(key & 0xFFu); }
    std::size_t HighPosition(unsigned key) const { return PositionOf(255u - ((key - 1) & 0xFFu)); }

private:
    static constexpr std::array<std::uint8_t, 256> kBitsOfByte = [] {
        std::array<std::uint8_t, 256> bits{};
        for (unsigned i = 1; i < 256; ++i) bits[i] = static_cast<std::uint8_t>(bits[i >> 1] + (i & 1u));
        return bits;
    }();

    static unsigned Base(Suit suit) { return 16u * static_cast<unsigned>(suit); }
    static unsigned BitOf(const Card& c) { return c.Face(); }
    unsigned SuitMask(Suit suit) const { return static_cast<unsigned>(faces_ >> Base(suit)) & 0xFFFFu; }
    unsigned LowestIn(Suit suit, unsigned mask) const {
        // An empty mask scans to 16, which the table's padding covers.
        unsigned rank = static_cast<unsigned>(std::countr_zero(mask | 0x10000u));
        unsigned key = rank << 8 | arrival_[Base(suit) + rank];
        return mask ? key : kNone;
    }
    std::size_t PositionOf(unsigned arrival) const {
        const std::uint64_t before = arrival >= 64 ? held_ : held_ & ((std::uint64_t{1} << arrival) - 1);
        return BitCount(before);
    }
    // Inline: without a popcount instruction in the baseline x86-64 target,
    // std::popcount becomes a library call.
    static std::size_t BitCount(std::uint64_t x) {
        if (x < 0x10000) return kBitsOfByte[x & 0xFFu] + kBitsOfByte[x >> 8];  // the arrivals of one deal
        x -= (x >> 1) & 0x5555555555555555ULL;
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<std::size_t>((x * 0x0101010101010101ULL) >> 56);
    }

    std::uint64_t faces_ = 0;
    std::uint64_t held_ = 0;  // bit per arrival still in the hand
    std::array<std::uint8_t, 80> arrival_{};
    std::size_t count_ = 0;
    std::size_t nextArrival_ = 0;
    bool exact_ = true;
};

}  // namespace hokm::detail
