#pragma once
// A hand as one 64-bit word, bit 16 * suit + rank per card, with each card's
// position in the hand by the same index. Questions such as "the lowest card
// of a suit" become bit scans instead of passes over the hand. Cards are
// compared by keys rank << 8 | position, so among equal ranks the earliest
// card wins, as in a stable ordering of the hand.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "rules/Card.h"

namespace hokm::detail {

class HandFaces {
public:
    static constexpr unsigned kNone = ~0u;  // no such card, for low keys; 0 for high keys

    // A hand holds at most 52 cards, so positions fit the key's 8 bits.
    explicit HandFaces(const std::vector<CardPtr>& hand) {
        // Backwards, so that a face held twice keeps its earlier position.
        for (std::size_t i = hand.size(); i-- > 0;) {
            unsigned bit = BitOf(*hand[i]);
            faces_ |= std::uint64_t{1} << bit;
            position_[bit] = static_cast<std::uint8_t>(i);
        }
    }

    bool Holds(Suit suit) const { return SuitMask(suit) != 0; }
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
        unsigned key = (rank << 8 | (255u - position_[Base(suit) + rank])) + 1;
        return mask ? key : 0u;
    }
    static std::size_t LowPosition(unsigned key) { return key & 0xFFu; }
    static std::size_t HighPosition(unsigned key) { return 255u - ((key - 1) & 0xFFu); }

private:
    static unsigned Base(Suit suit) { return 16u * static_cast<unsigned>(suit); }
    static unsigned BitOf(const Card& c) { return c.Face(); }
    unsigned SuitMask(Suit suit) const { return static_cast<unsigned>(faces_ >> Base(suit)) & 0xFFFFu; }
    unsigned LowestIn(Suit suit, unsigned mask) const {
        // An empty mask scans to 16, which the table's padding covers.
        unsigned rank = static_cast<unsigned>(std::countr_zero(mask | 0x10000u));
        unsigned key = rank << 8 | position_[Base(suit) + rank];
        return mask ? key : kNone;
    }

    std::uint64_t faces_ = 0;
    std::array<std::uint8_t, 80> position_{};
};

}  // namespace hokm::detail
