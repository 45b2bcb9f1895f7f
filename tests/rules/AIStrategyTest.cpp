/*
 * Checks the AI strategy's choice of hokm and of cards, first with tables of named situations and
 * then against a second, slower statement of the same rules. LiteralChoice builds the lists of
 * candidate cards and sorts them, and thousands of seeded random situations must give the same
 * card from it and from the strategy. The strategy is called in two forms, one returning a card
 * and one an index into the hand, and both must agree. Hand order matters throughout, because it
 * settles ties between equal ranks.
 */
#include "rules/AIStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestCards.h"
#include "platform/Random.h"
#include "rules/Deck.h"

namespace hokm {
namespace {

using test::C;
using test::Hand;
using test::Trick;

// Adds the cards in the order given, which the tests rely on for ties and for hand order.
Player Holding(int seat, const std::vector<CardPtr>& cards) {
    Player p(seat, false);
    for (const auto& c : cards) p.AddCardToHand(c);
    return p;
}

// Turns cards into texts so that lists can be compared by value and a failure prints readable
// names.
std::vector<std::string> Names(const std::vector<CardPtr>& cards) {
    std::vector<std::string> names;
    for (const auto& c : cards) names.push_back(c->GetSpriteName());
    return names;
}

TEST(AIStrategy, ChooseHokmTable) {
    struct Case {
        const char* name;
        std::vector<CardPtr> hand;
        Suit expected;
    };
    // In both tie cases hearts come first in the hand and still lose, so the order of the suits
    // settles a tie and not the order of the cards. In the last two cases the leading suits hold
    // two cards each, so the queen or the jack makes the difference.
    const Case cases[] = {
        {"five of one suit", Hand({"D2", "D9", "D14", "D4", "D7"}), Suit::Diamonds},
        {"ace and king outweigh three low cards", Hand({"S14", "H2", "S13", "H3", "H4"}), Suit::Spades},
        {"the longer suit of low cards", Hand({"C2", "D3", "S4", "H5", "D6"}), Suit::Diamonds},
        {"tie goes to the earlier suit", Hand({"H2", "H3", "S4", "S5", "D6"}), Suit::Spades},
        {"tie with clubs first", Hand({"H9", "C2", "H10", "C3", "D6"}), Suit::Clubs},
        {"one honour beats a pair", Hand({"D5", "C12", "D6", "C2", "H3"}), Suit::Clubs},
        {"jack counts one", Hand({"S5", "D11", "S6", "D2", "H3"}), Suit::Diamonds},
    };
    for (const auto& c : cases) EXPECT_EQ(AIStrategy::ChooseHokm(c.hand), c.expected) << c.name;
}

TEST(AIStrategy, CurrentWinnerHonoursTheLedSuitAndTheHokm) {
    // The ace of clubs does not follow hearts and is not hokm, so the seven of hearts keeps the
    // trick. The two of spades added next is hokm and takes it.
    TrickMap trick = Trick({{0, "H7"}, {1, "C14"}});
    EXPECT_EQ(AIStrategy::GetCurrentWinningPlayer(trick, Suit::Spades), 0);
    trick.Add(2, C("S2"));
    EXPECT_EQ(AIStrategy::GetCurrentWinningPlayer(trick, Suit::Spades), 2);
    // An empty trick has no winner and gives -1, which is not a seat; callers must deal with the
    // empty trick before using the result.
    EXPECT_EQ(AIStrategy::GetCurrentWinningPlayer(TrickMap{}, Suit::Spades), -1);
}

TEST(AIStrategy, ValidCardsFollowSuitInHandOrder) {
    Player p = Holding(1, Hand({"C9", "D2", "C3", "H14"}));
    EXPECT_EQ(Names(AIStrategy::GetValidCards(p, TrickMap{})), Names(p.Hand));
    // The nine stays before the three: the result is filtered, not sorted.
    EXPECT_EQ(Names(AIStrategy::GetValidCards(p, Trick({{0, "C14"}}))),
              (std::vector<std::string>{"Clubs_9", "Clubs_3"}));
    // With no spade to follow, the whole hand is allowed.
    EXPECT_EQ(Names(AIStrategy::GetValidCards(p, Trick({{0, "S14"}}))), Names(p.Hand));
}

TEST(AIStrategy, ChooseCardToPlayTable) {
    struct Case {
        const char* name;
        int seat;
        std::vector<CardPtr> hand;
        TrickMap trick;
        Suit hokm;
        const char* expected;
    };
    // Partners sit two seats apart, so seat 2 plays with seat 0 and seat 3 with seat 1. "Lowest"
    // goes by rank alone, which is why a hokm two is thrown before a plain three. In the case that
    // must follow, the ace of diamonds is the single allowed card, so it is played although the
    // five of spades has already cut.
    const Case cases[] = {
        {"leads its highest non-hokm card", 0, Hand({"S14", "C5", "D12", "H9"}), {}, Suit::Spades, "Diamonds_12"},
        {"leader with only hokm cards leads the lowest", 0, Hand({"S5", "S3", "S9"}), {}, Suit::Spades, "Spades_3"},
        {"equal highest ranks: the earlier card leads", 0, Hand({"D12", "C12", "S2"}), {}, Suit::Hearts,
         "Diamonds_12"},
        {"partner winning: lowest even if it could win", 2, Hand({"C14", "C2", "D4"}),
         Trick({{0, "C10"}, {1, "C5"}}), Suit::Hearts, "Clubs_2"},
        {"void against an opponent: lowest hokm that beats", 1, Hand({"S14", "S3", "D2"}), Trick({{0, "C10"}}),
         Suit::Spades, "Spades_3"},
        {"partner winning: a hokm two goes before a plain three", 2, Hand({"H3", "S2", "C9"}),
         Trick({{0, "D14"}, {1, "D5"}}), Suit::Spades, "Spades_2"},
        {"cannot beat: lowest valid card", 1, Hand({"C11", "C3", "H2"}), Trick({{0, "C12"}}), Suit::Spades,
         "Clubs_3"},
        {"lowest of the cards that beat", 1, Hand({"H14", "H12", "H2"}), Trick({{0, "H10"}}), Suit::Clubs,
         "Hearts_12"},
        {"over-trumps a cut with the one higher hokm", 3, Hand({"S9", "S4", "H2"}),
         Trick({{1, "D10"}, {2, "S5"}}), Suit::Spades, "Spades_9"},
        {"must follow though the follower cannot beat a cut", 3, Hand({"D14", "S9"}),
         Trick({{1, "D10"}, {2, "S5"}}), Suit::Spades, "Diamonds_14"},
        {"equal lowest ranks: the earlier dealt is thrown", 2, Hand({"D3", "C3", "S9"}),
         Trick({{0, "H14"}, {1, "H2"}}), Suit::Spades, "Diamonds_3"},
        {"equal lowest ranks, other order", 2, Hand({"C3", "D3", "S9"}), Trick({{0, "H14"}, {1, "H2"}}),
         Suit::Spades, "Clubs_3"},
    };
    for (const auto& c : cases) {
        Player p = Holding(c.seat, c.hand);
        CardPtr chosen = AIStrategy::ChooseCardToPlay(p, c.trick, c.hokm, 0);
        ASSERT_TRUE(chosen) << c.name;
        EXPECT_EQ(chosen->GetSpriteName(), c.expected) << c.name;
        // The search compares pointers, so the result must be the very card object in the hand and
        // not an equal copy.
        EXPECT_NE(std::find(p.Hand.begin(), p.Hand.end(), chosen), p.Hand.end()) << c.name << ": a held card";
    }
}

// The strategy's rules written out literally with lists and stable sorts,
// to check the single-pass choice on many random situations.
CardPtr LiteralChoice(const Player& p, const TrickMap& trick, Suit hokm) {
    std::vector<CardPtr> valid = AIStrategy::GetValidCards(p, trick);
    auto byRankAscending = [](const CardPtr& a, const CardPtr& b) { return a->CardRank < b->CardRank; };
    auto lowest = [&](std::vector<CardPtr> cards) {
        // A stable sort keeps equal ranks in hand order, so front() is the earlier dealt of them.
        std::stable_sort(cards.begin(), cards.end(), byRankAscending);
        return cards.front();
    };
    if (trick.empty()) {
        std::vector<CardPtr> plain;
        for (const auto& c : valid) {
            if (c->CardSuit != hokm) plain.push_back(c);
        }
        if (plain.empty()) return lowest(valid);
        // Sorted downwards with its own comparison: taking the back of an ascending list would
        // pick the later of two equal highest cards.
        std::stable_sort(plain.begin(), plain.end(), [](const CardPtr& a, const CardPtr& b) {
            return a->CardRank > b->CardRank;
        });
        return plain.front();
    }
    int winner = AIStrategy::GetCurrentWinningPlayer(trick, hokm);
    // The partner's seat wraps around: for seat 3 it is (3 + 2) % 4 = 1.
    if (winner == (p.PlayerId + 2) % 4) return lowest(valid);
    // The trick is not empty here, so the winner is a seat that has played and Find has a card to
    // return.
    const Card& winning = **trick.Find(winner);
    std::vector<CardPtr> beating;
    for (const auto& c : valid) {
        // Once the winning card is itself hokm, cuts is false and only a higher hokm counts as
        // beating it.
        bool cuts = c->CardSuit == hokm && winning.CardSuit != hokm;
        bool higher = c->CardSuit == winning.CardSuit && c->CardRank > winning.CardRank;
        if (cuts || higher) beating.push_back(c);
    }
    return beating.empty() ? lowest(valid) : lowest(beating);
}

TEST(AIStrategy, ChoiceMatchesTheLiteralRulesOnRandomSituations) {
    // The fixed seed makes a failing situation number lead to the same cards on the next run.
    SeededRandom random(31);
    for (int round = 0; round < 20000; ++round) {
        Deck deck;
        deck.Shuffle(random);
        int tricked = static_cast<int>(random.NextBelow(4));
        int seat = static_cast<int>(random.NextBelow(4));
        TrickMap trick;
        // Gives the cards to the seats just before this one, in playing order. With seat 1 and
        // three cards played they are seats 2, 3 and 0.
        for (int i = 0; i < tricked; ++i) trick.Add((seat + 4 - tricked + i) % 4, deck.Deal());
        Player p = Holding(seat, {});
        // From 1 to 13 cards, so the hand is never empty, and with at most 3 in the trick the deck
        // of 52 cannot run out.
        int size = 1 + static_cast<int>(random.NextBelow(13));
        for (int i = 0; i < size; ++i) p.AddCardToHand(deck.Deal());
        Suit hokm = static_cast<Suit>(random.NextBelow(4));
        CardPtr chosen = AIStrategy::ChooseCardToPlay(p, trick, hokm, 0);
        ASSERT_EQ(chosen, LiteralChoice(p, trick, hokm)) << "situation " << round;
        std::size_t index = AIStrategy::ChooseCardIndex(SeatView(seat, p.Hand, trick, hokm));
        // Stops the test before an index out of range is used on the next line.
        ASSERT_LT(index, p.Hand.size()) << "situation " << round;
        ASSERT_EQ(p.Hand[index], chosen) << "situation " << round << ": the index names the chosen card";
    }
}

TEST(AIStrategy, EmptyHandChoosesNothing) {
    Player p = Holding(1, {});
    EXPECT_EQ(AIStrategy::ChooseCardToPlay(p, Trick({{0, "C10"}}), Suit::Hearts, 0), nullptr);
    // For an empty hand the index form returns 0, which names no card, while the card form returns
    // null. A caller of the index form must check the hand itself.
    EXPECT_EQ(AIStrategy::ChooseCardIndex(SeatView(1, p.Hand, Trick({{0, "C10"}}), Suit::Hearts)), 0u);
    EXPECT_EQ(AIStrategy::ChooseCardIndex(SeatView(1, p.Hand, TrickMap{}, Suit::Hearts)), 0u);
}

}  // namespace
}  // namespace hokm
