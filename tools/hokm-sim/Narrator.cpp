/*
 * Turns the game's events into running text on the stream it was given. The text depends on the
 * order of the calls: a deal opens a round, each card extends the current trick's line, and the
 * trick's result ends that line. Three counters carry the round, trick and card numbers between
 * calls.
 */
#include "Narrator.h"

#include <string>

#include "rules/Player.h"

namespace hokm::sim {

const char* Narrator::SeatName(int seat) {
    static const char* const names[] = {"You (seat 0)", "East (seat 1)", "Partner (seat 2)", "West (seat 3)"};
    return seat >= 0 && seat < 4 ? names[seat] : "?";
}

std::string Narrator::CardName(const Card& card) {
    static const char* const ranks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char* const suits[] = {"clubs", "diamonds", "spades", "hearts"};
    // Ranks are numbered from 2, so the ace, 14, finds entry 12. Neither index is checked: the
    // card must hold a valid rank and suit.
    return std::string(ranks[static_cast<int>(card.CardRank) - 2]) + " of " + suits[static_cast<int>(card.CardSuit)];
}

void Narrator::OnGameStart(int rounds) {
    // One narrator can tell several games, so the rounds count from 1 again in each.
    round_ = 0;
    out_ << "A game of Hokm to " << rounds << (rounds == 1 ? " point" : " points")
         << ". Team 1 (تیم ما): seats 0 and 2. Team 2 (حریف): seats 1 and 3.\n";
}

void Narrator::OnDeal(int hakem, const std::vector<CardPtr>&, const std::array<std::vector<CardPtr>, 4>& hands) {
    ++round_;
    trick_ = 0;
    out_ << "\nRound " << round_ << ": the hakem is " << SeatName(hakem) << ".\n  Your hand:";
    for (std::size_t i = 0; i < hands[0].size(); ++i) out_ << (i ? ", " : " ") << CardName(*hands[0][i]);
    out_ << ".\n";
}

void Narrator::OnHokm(Suit suit) { out_ << "  Hokm: " << SuitName(suit) << ".\n"; }

void Narrator::OnPlay(int seat, const Card& card) {
    // The first card of a trick writes its heading; later ones only add a comma.
    if (cardsInTrick_ == 0) out_ << "  Trick " << ++trick_ << ":";
    out_ << (cardsInTrick_ ? ", " : " ") << SeatName(seat) << " plays the " << CardName(card);
    ++cardsInTrick_;
}

void Narrator::OnTrick(int winner, int team1Tricks, int team2Tricks) {
    // Without this reset the next trick would get no heading and no number.
    cardsInTrick_ = 0;
    out_ << ".\n    " << SeatName(winner) << " takes it; tricks " << team1Tricks << " : " << team2Tricks << ".\n";
}

void Narrator::OnRound(const RoundResult& r) {
    // Any result other than 1 point is told as a sweep.
    out_ << "  Team " << r.winner << " wins the round " << r.team1Tricks << " : " << r.team2Tricks << " for "
         << r.points << (r.points == 1 ? " point" : " points (a sweep)") << ". Score " << r.score1 << " : "
         << r.score2 << ". Next hakem: " << SeatName(r.nextHakem) << ".\n";
}

void Narrator::OnGame(int score1, int score2) {
    out_ << "\nGame over: team " << (score1 > score2 ? 1 : 2) << " wins " << score1 << " : " << score2 << ".\n";
}

}  // namespace hokm::sim
