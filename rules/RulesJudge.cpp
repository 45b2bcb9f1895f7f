#include "rules/RulesJudge.h"

#include "rules/Player.h"

namespace hokm {

int TrickWinner(const TrickMap& trick, Suit hokm) { return trick.empty() ? -1 : trick[WinningPlay(trick, hokm)].seat; }

bool IsValidPlay(const std::vector<CardPtr>& hand, const CardPtr& card, const TrickMap& trick) {
    if (trick.empty()) return true;
    Suit led = trick.front().card->CardSuit;
    if (card->CardSuit == led) return true;
    bool holdsLed = false;
    for (const auto& held : hand) holdsLed |= held->CardSuit == led;
    return !holdsLed;
}

int RoundPoints(int /*winnerTricks*/, int loserTricks, int hakemSeat, int winningTeam) {
    if (loserTricks > 0) return 1;
    return TeamOf(hakemSeat) == winningTeam ? 2 : 3;
}

int NextHakem(int hakemSeat, int winningTeam) {
    return TeamOf(hakemSeat) == winningTeam ? hakemSeat : (hakemSeat + 1) % 4;
}

}  // namespace hokm
