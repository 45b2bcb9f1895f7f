#include "rules/RulesJudge.h"

#include "rules/Player.h"

namespace hokm {

namespace {

// Larger takes the trick: hokm over the led suit over the rest, then rank.
// Folding with a strict > keeps the earlier of two equal cards.
unsigned PlayKey(const Card& card, Suit led, Suit hokm) {
    return static_cast<unsigned>(card.CardSuit == hokm) << 5 | static_cast<unsigned>(card.CardSuit == led) << 4 |
           static_cast<unsigned>(card.CardRank);
}

}  // namespace

std::size_t WinningPlay(const TrickMap& trick, Suit hokm) {
    if (trick.empty()) return 0;
    const Suit led = trick.front().card->CardSuit;
    std::size_t best = 0;
    unsigned bestKey = PlayKey(*trick[0].card, led, hokm);
    for (std::size_t i = 1; i < trick.size(); ++i) {
        unsigned key = PlayKey(*trick[i].card, led, hokm);
        bool wins = key > bestKey;
        best = wins ? i : best;
        bestKey = wins ? key : bestKey;
    }
    return best;
}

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
