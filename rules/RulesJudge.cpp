#include "rules/RulesJudge.h"

#include "rules/Player.h"

namespace hokm {

int TrickWinner(const TrickMap& trick, Suit hokm) {
    if (trick.empty()) return -1;
    const TrickMap::Entry* best = &trick.front();
    for (const auto& entry : trick) {
        const Card& card = *entry.card;
        const Card& top = *best->card;
        bool trumps = (card.CardSuit == hokm) & (top.CardSuit != hokm);
        bool higher = (card.CardSuit == top.CardSuit) & (card.CardRank > top.CardRank);
        best = trumps | higher ? &entry : best;
    }
    return best->seat;
}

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
