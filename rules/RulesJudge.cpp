#include "rules/RulesJudge.h"

#include "rules/Player.h"

namespace hokm {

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

std::vector<CardPtr> ValidCards(std::span<const CardPtr> hand, const TrickMap& trick) {
    if (trick.empty()) return {hand.begin(), hand.end()};
    const Suit led = trick.front().card->CardSuit;
    const bool holdsLed = Holds(hand, led);
    std::vector<CardPtr> valid;
    for (const auto& card : hand) {
        if (FollowsSuit(card->CardSuit, led, holdsLed)) valid.push_back(card);
    }
    return valid;
}

int RoundPoints(int /*winnerTricks*/, int loserTricks, int hakemSeat, int winningTeam) {
    if (loserTricks > 0) return 1;
    return TeamOf(hakemSeat) == winningTeam ? 2 : 3;
}

int NextHakem(int hakemSeat, int winningTeam) {
    return TeamOf(hakemSeat) == winningTeam ? hakemSeat : (hakemSeat + 1) % 4;
}

}  // namespace hokm
