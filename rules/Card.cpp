/*
 * Gives suits and cards their names and finds a suit by its name.
 */
#include "rules/Card.h"

namespace hokm {

std::string_view SuitName(Suit suit) {
    switch (suit) {
        case Suit::Clubs: return "Clubs";
        case Suit::Diamonds: return "Diamonds";
        case Suit::Spades: return "Spades";
        case Suit::Hearts: return "Hearts";
    }
    return "Clubs";
}

std::optional<Suit> SuitFromName(std::string_view name) {
    for (Suit s : kAllSuits) {
        // Case counts: "hearts" finds nothing.
        if (SuitName(s) == name) return s;
    }
    return std::nullopt;
}

std::string Card::GetSpriteName() const {
    std::string name(SuitName(CardSuit));
    name += '_';
    // The rank goes in as its number, so the Jack of Spades is Spades_11.
    name += std::to_string(static_cast<int>(CardRank));
    return name;
}

}  // namespace hokm
