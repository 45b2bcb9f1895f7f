/*
 * Checks the server's text for suits and ranks in both directions. The lenient readers turn
 * unknown text into clubs or two, so a caller can't tell it from a real one; the strict readers
 * return nothing instead.
 */
#include <gtest/gtest.h>

#include "protocol/CardText.h"

namespace hokm::protocol {
namespace {

TEST(CardText, EveryRankAndSuitRoundTrips) {
    for (Suit s : kAllSuits) {
        EXPECT_EQ(SuitFromServerString(SuitToServerString(s)), s);
        for (int r = 2; r <= 14; ++r) {
            auto rank = static_cast<Rank>(r);
            EXPECT_EQ(RankFromServerRank(RankToServerString(rank)), rank) << r;
        }
    }
    EXPECT_EQ(RankToServerString(Rank::Ten), "10");
    EXPECT_EQ(RankToServerString(Rank::Jack), "J");
    EXPECT_EQ(RankToServerString(Rank::Ace), "A");
}

TEST(CardText, UnknownTextsReadAsClubsAndTwo) {
    struct Case {
        const char* text;
        Rank expected;
    };
    // The whole text has to be a number from 2 to 10 or a capital letter: "7a" falls back despite
    // its digit, while the leading zero in "03" is accepted.
    for (const Case& c : {Case{"1", Rank::Two}, Case{"11", Rank::Two}, Case{"x", Rank::Two}, Case{"", Rank::Two},
                          Case{"7a", Rank::Two}, Case{"j", Rank::Two}, Case{"7", Rank::Seven},
                          Case{"03", Rank::Three}}) {
        EXPECT_EQ(RankFromServerRank(c.text), c.expected) << c.text;
    }
    for (const char* text : {"hearts", "HEARTS", "Heart", "", "spades"}) {
        EXPECT_EQ(SuitFromServerString(text), Suit::Clubs) << text;
    }
}

TEST(CardText, StrictReadersRefuseWhatLenientOnesDefault) {
    EXPECT_FALSE(ParseServerSuit("hearts"));
    EXPECT_FALSE(ParseServerRank("11"));
    EXPECT_FALSE(ParseServerRank("1"));
    // The strict reader takes a rank only as the server writes it, so a zero, sign or space around
    // a valid number is refused.
    for (const char* padded : {"02", "010", "+2", " 2", "2 "}) EXPECT_FALSE(ParseServerRank(padded)) << padded;
    EXPECT_EQ(ParseServerRank("10"), Rank::Ten);
    EXPECT_EQ(ParseServerSuit("Hearts"), Suit::Hearts);
    EXPECT_EQ(ParseServerRank("Q"), Rank::Queen);
}

}  // namespace
}  // namespace hokm::protocol
