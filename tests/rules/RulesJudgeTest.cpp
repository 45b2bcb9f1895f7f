/*
 * Checks the rules as plain functions on hand-written tricks and hands, with no engine or deal
 * behind them. The tables cover who takes a trick, which cards may be played, what a round is
 * worth and who is hakem next. They share one seating: seats 0 and 2 are team 1, seats 1 and 3
 * team 2.
 */
#include "rules/RulesJudge.h"

#include <gtest/gtest.h>

#include "TestCards.h"
#include "rules/Player.h"

namespace hokm {
namespace {

using test::C;
using test::Hand;
using test::Trick;

// The trick lists seat and card in the order of play, so the first pair is the lead and sets the
// suit to follow, whichever seat it names.
struct WinnerCase {
    const char* name;
    TrickMap trick;
    Suit hokm;
    int winner;
};

TEST(RulesJudge, TrickWinnerTable) {
    const WinnerCase cases[] = {
        {"highest of led suit", Trick({{0, "C5"}, {1, "C9"}, {2, "C14"}, {3, "C2"}}), Suit::Hearts, 2},
        {"off-suit ace loses to led two", Trick({{1, "D2"}, {2, "S14"}, {3, "C14"}, {0, "C13"}}), Suit::Hearts, 1},
        {"single hokm cuts", Trick({{3, "D14"}, {0, "D13"}, {1, "S2"}, {2, "D12"}}), Suit::Spades, 1},
        {"highest of two hokm cards", Trick({{2, "C14"}, {3, "H3"}, {0, "H11"}, {1, "C2"}}), Suit::Hearts, 0},
        {"hokm led, higher hokm wins", Trick({{0, "S10"}, {1, "S12"}, {2, "D14"}, {3, "S11"}}), Suit::Spades, 1},
        {"led card holds when nobody follows", Trick({{2, "C3"}, {3, "D14"}, {0, "S14"}, {1, "D13"}}), Suit::Hearts, 2},
        {"later higher led card after a cut still loses", Trick({{0, "C10"}, {1, "H2"}, {2, "C14"}, {3, "C13"}}),
         Suit::Hearts, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(TrickWinner(c.trick, c.hokm), c.winner) << c.name;
}

TEST(RulesJudge, TrickWinnerOfEmptyTrickIsNoSeat) { EXPECT_EQ(TrickWinner(TrickMap{}, Suit::Clubs), -1); }

TEST(RulesJudge, FollowSuitRule) {
    auto hand = Hand({"C5", "D9", "S2"});
    const auto& clubs = hand[0];
    const auto& diamonds = hand[1];
    const auto& spades = hand[2];

    EXPECT_TRUE(IsValidPlay(hand, diamonds, TrickMap{})) << "any card leads";
    EXPECT_TRUE(IsValidPlay(hand, clubs, Trick({{1, "C14"}}))) << "following suit";
    EXPECT_FALSE(IsValidPlay(hand, spades, Trick({{1, "C14"}}))) << "holding the led suit";
    EXPECT_TRUE(IsValidPlay(hand, spades, Trick({{1, "H14"}}))) << "void in the led suit";

    // The hand is passed with the card still in it, so the check has to run before the card is
    // taken out.
    auto lastClub = Hand({"C5"});
    EXPECT_TRUE(IsValidPlay(lastClub, lastClub[0], Trick({{1, "C14"}, {2, "D2"}})))
        << "the card itself counts as the held led suit";
}

TEST(RulesJudge, RoundPointsTable) {
    struct Case {
        int winnerTricks, loserTricks, hakem, winningTeam, points;
    };
    // One line for each worth. In the first, the losers' trick makes it 1 point whoever is hakem;
    // in the last, hakem 0 is on team 1, so a sweep by team 2 earns 3.
    const Case cases[] = {
        {7, 3, 0, 1, 1}, {7, 6, 1, 1, 1}, {7, 1, 3, 2, 1}, {7, 5, 0, 2, 1},
        {7, 0, 0, 1, 2}, {7, 0, 2, 1, 2}, {7, 0, 1, 2, 2}, {7, 0, 3, 2, 2},
        {7, 0, 1, 1, 3}, {7, 0, 3, 1, 3}, {7, 0, 0, 2, 3}, {7, 0, 2, 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundPoints(c.winnerTricks, c.loserTricks, c.hakem, c.winningTeam), c.points)
            << c.winnerTricks << ":" << c.loserTricks << " hakem " << c.hakem << " team " << c.winningTeam;
    }
}

TEST(RulesJudge, HakemRotationTable) {
    struct Case {
        int hakem, winningTeam, next;
    };
    const Case cases[] = {
        {0, 1, 0}, {2, 1, 2}, {1, 2, 1}, {3, 2, 3},  // hakem's team won: keeps the role
        {0, 2, 1}, {2, 2, 3}, {1, 1, 2}, {3, 1, 0},  // lost: next seat, 3 wraps to 0
    };
    for (const auto& c : cases) {
        int next = NextHakem(c.hakem, c.winningTeam);
        EXPECT_EQ(next, c.next) << "hakem " << c.hakem << " team " << c.winningTeam;
        // Holds because neighbouring seats are on different teams: one step from a losing hakem
        // lands on the winners.
        EXPECT_EQ(TeamOf(next), c.winningTeam) << "the new hakem sits on the winning team";
    }
}

}  // namespace
}  // namespace hokm
