/*
 * Parses short text names into shared Card objects; the hand and trick builders send each name
 * through the same parser, so a malformed name throws from them too.
 */
#pragma once
// Small helpers to build hands and tricks from names like "S14" or "H2".

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/TrickMap.h"

namespace hokm::test {

inline CardPtr C(const std::string& name) {
    Suit suit;
    switch (name.at(0)) {
        case 'C': suit = Suit::Clubs; break;
        case 'D': suit = Suit::Diamonds; break;
        case 'S': suit = Suit::Spades; break;
        case 'H': suit = Suit::Hearts; break;
        default: throw std::invalid_argument(name);
    }
    // "S14" becomes spades with rank 14. stoi throws when no digits follow the letter, but the
    // cast takes the number unchecked, so it must be a real Rank value.
    return std::make_shared<Card>(suit, static_cast<Rank>(std::stoi(name.substr(1))));
}

inline std::vector<CardPtr> Hand(std::initializer_list<const char*> names) {
    std::vector<CardPtr> hand;
    for (const char* n : names) hand.push_back(C(n));
    return hand;
}

struct Play {
    int seat;
    const char* card;
};

inline TrickMap Trick(std::initializer_list<Play> plays) {
    TrickMap trick;
    for (const auto& p : plays) trick.Add(p.seat, C(p.card));
    return trick;
}

}  // namespace hokm::test
