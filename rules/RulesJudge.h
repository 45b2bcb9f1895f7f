#pragma once
// The rules of play shared by the offline controller and the server's match:
// who takes a trick, which card may be played, what a round is worth and who
// is hakem next.

#include <span>
#include <vector>

#include "rules/Card.h"
#include "rules/TrickMap.h"

namespace hokm {

inline constexpr int kSeats = 4;
inline constexpr int kHandSize = 13;
// A round ends as soon as one team has taken this many tricks.
inline constexpr int kTricksToWin = 7;

// Seat of the winning card: the highest hokm card if any was played,
// otherwise the highest card of the led suit. -1 for an empty trick.
int TrickWinner(const TrickMap& trick, Suit hokm);
// Index in the trick of the card winning it so far; 0 for an empty trick.
// Inline: the strategy asks it on every turn.
inline std::size_t WinningPlay(const TrickMap& trick, Suit hokm);

// Follow-suit rule: any card leads; otherwise the card must follow the led
// suit unless the hand (which still holds the card) has none of it.
inline bool FollowsSuit(Suit card, Suit led, bool handHoldsLed) { return card == led || !handHoldsLed; }
bool IsValidPlay(std::span<const CardPtr> hand, const CardPtr& card, const TrickMap& trick);
// The cards of the hand that the rule allows, in hand order.
std::vector<CardPtr> ValidCards(std::span<const CardPtr> hand, const TrickMap& trick);
// Their places in the hand.
std::vector<std::size_t> LegalPlaces(std::span<const CardPtr> hand, const TrickMap& trick);

// Points for a round won winnerTricks to loserTricks: 1, or 2 for a sweep by
// the hakem's team, or 3 for a sweep against it. Team 1 = seats 0 and 2,
// team 2 = seats 1 and 3.
int RoundPoints(int winnerTricks, int loserTricks, int hakemSeat, int winningTeam);

// The hakem keeps the role when its team won; otherwise it passes to the
// next seat, which always belongs to the winning team.
int NextHakem(int hakemSeat, int winningTeam);

namespace detail {

// Larger takes the trick: hokm over the led suit over the rest, then rank.
// Folding with a strict > keeps the earlier of two equal cards.
inline unsigned PlayKey(const Card& card, Suit led, Suit hokm) {
    return static_cast<unsigned>(card.CardSuit == hokm) << 5 | static_cast<unsigned>(card.CardSuit == led) << 4 |
           static_cast<unsigned>(card.CardRank);
}

}  // namespace detail

inline std::size_t WinningPlay(const TrickMap& trick, Suit hokm) {
    if (trick.empty()) return 0;
    const Suit led = trick.front().card->CardSuit;
    std::size_t best = 0;
    unsigned bestKey = detail::PlayKey(*trick[0].card, led, hokm);
    for (std::size_t i = 1; i < trick.size(); ++i) {
        unsigned key = detail::PlayKey(*trick[i].card, led, hokm);
        bool wins = key > bestKey;
        best = wins ? i : best;
        bestKey = wins ? key : bestKey;
    }
    return best;
}

}  // namespace hokm
