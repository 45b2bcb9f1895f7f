#pragma once
// The rules of play shared by the offline controller and the server's match:
// who takes a trick, which card may be played, what a round is worth and who
// is hakem next.

#include <vector>

#include "rules/Card.h"
#include "rules/TrickMap.h"

namespace hokm {

// Seat of the winning card: the highest hokm card if any was played,
// otherwise the highest card of the led suit. -1 for an empty trick.
int TrickWinner(const TrickMap& trick, Suit hokm);
// Index in the trick of the card winning it so far; 0 for an empty trick.
std::size_t WinningPlay(const TrickMap& trick, Suit hokm);

// Follow-suit rule: any card leads; otherwise the card must follow the led
// suit unless the hand (which still holds the card) has none of it.
bool IsValidPlay(const std::vector<CardPtr>& hand, const CardPtr& card, const TrickMap& trick);

// Points for a round won winnerTricks to loserTricks: 1, or 2 for a sweep by
// the hakem's team, or 3 for a sweep against it. Team 1 = seats 0 and 2,
// team 2 = seats 1 and 3.
int RoundPoints(int winnerTricks, int loserTricks, int hakemSeat, int winningTeam);

// The hakem keeps the role when its team won; otherwise it passes to the
// next seat, which always belongs to the winning team.
int NextHakem(int hakemSeat, int winningTeam);

}  // namespace hokm
