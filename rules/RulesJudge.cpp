/*
 * Answers rule questions from the arguments alone, keeping no state. IsValidPlay and LegalPlaces
 * both rest on FollowsSuit, and ValidCards turns the latter's places into cards, so the three
 * agree.
 */
#include "rules/RulesJudge.h"

#include "rules/Player.h"

namespace hokm {

// By PlayKey, a hokm card of rank 2 scores 32 + 2 = 34 and beats a led card of rank 14 at 16 + 14
// = 30.
int TrickWinner(const TrickMap& trick, Suit hokm) { return trick.empty() ? -1 : trick[WinningPlay(trick, hokm)].seat; }

namespace {

bool Holds(std::span<const CardPtr> hand, Suit suit) {
    for (const auto& held : hand) {
        if (held->CardSuit == suit) return true;
    }
    return false;
}

}  // namespace

bool IsValidPlay(std::span<const CardPtr> hand, const CardPtr& card, const TrickMap& trick) {
    if (trick.empty()) return true;
    const Suit led = trick.front().card->CardSuit;
    return FollowsSuit(card->CardSuit, led, Holds(hand, led));
}

std::vector<std::size_t> LegalPlaces(std::span<const CardPtr> hand, const TrickMap& trick) {
    std::vector<std::size_t> places;
    // Clubs only fills the variable for an empty trick; the tests below then never use it.
    const Suit led = trick.empty() ? Suit::Clubs : trick.front().card->CardSuit;
    const bool holdsLed = !trick.empty() && Holds(hand, led);
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (trick.empty() || FollowsSuit(hand[i]->CardSuit, led, holdsLed)) places.push_back(i);
    }
    return places;
}

std::vector<CardPtr> ValidCards(std::span<const CardPtr> hand, const TrickMap& trick) {
    std::vector<CardPtr> valid;
    for (std::size_t place : LegalPlaces(hand, trick)) valid.push_back(hand[place]);
    return valid;
}

int RoundPoints(int /*winnerTricks*/, int loserTricks, int hakemSeat, int winningTeam) {
    if (loserTricks > 0) return 1;
    return TeamOf(hakemSeat) == winningTeam ? 2 : 3;
}

// With the hakem at seat 3 and team 1 winning, (3 + 1) % 4 passes the role to seat 0.
int NextHakem(int hakemSeat, int winningTeam) {
    return TeamOf(hakemSeat) == winningTeam ? hakemSeat : (hakemSeat + 1) % 4;
}

}  // namespace hokm
