/*
 * Drives the round engine directly, without a table or a clock, through dealing, naming the hokm,
 * play, scoring and the end of the game. Single steps are checked on stacked decks whose hands are
 * known, and long runs on seeded shuffles. The helpers follow the order the engine asks for: start
 * a round, deal until the hokm is needed, name it, deal the rest, then play and close each full
 * trick. DealNaming covers the middle of that path and PlayOut the rest, so most tests only choose
 * the deck, the hakem and the target.
 */
#include "rules/RoundEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StackedDeck.h"
#include "TestCards.h"
#include "platform/Random.h"
#include "rules/AIStrategy.h"

namespace hokm {
namespace {

using test::CompleteHands;
using test::Hand;
using test::OrderDealing;
using test::StackedDeck;

// Ranks 2 to 14 give the thirteen cards of the suit, as new objects.
std::vector<CardPtr> AllOf(Suit suit) {
    std::vector<CardPtr> cards;
    for (int r = 2; r <= 14; ++r) cards.push_back(std::make_shared<Card>(suit, static_cast<Rank>(r)));
    return cards;
}

// Compares cards by face and order; comparing the pointers would ask for the very same objects.
std::vector<std::string> Names(std::span<const CardPtr> cards) {
    std::vector<std::string> names;
    for (const auto& c : cards) names.push_back(c->GetSpriteName());
    return names;
}

// Names the hokm for the hakem once the deal allows it and deals the rest.
void DealNaming(RoundEngine& e, Suit hokm) {
    e.DealAvailable();
    ASSERT_TRUE(e.NameHokm(e.Hakem(), hokm));
    e.DealAvailable();
    ASSERT_EQ(e.Phase(), GameState::Playing);
}

// Every seat plays as the strategy would until the round is scored.
RoundResult PlayOut(RoundEngine& e) {
    // The longest round is 7:6, which is 13 tricks or 52 plays, so leaving the loop means that no
    // round result ever came.
    for (int plays = 0; plays < 52; ++plays) {
        const int seat = e.Turn();
        const std::size_t index = AIStrategy::ChooseCardIndex(e.ViewOf(seat));
        const PlayResult played = e.Play(seat, e.Hand(seat).at(index));
        EXPECT_TRUE(played.Accepted());
        // CloseTrick has something to judge only once the fourth card is down.
        if (!played.completesTrick) continue;
        TrickResult trick = e.CloseTrick();
        if (trick.round) return *trick.round;
    }
    ADD_FAILURE() << "the round never ended";
    return {};
}

TEST(RoundEngine, DealsFivesThenFoursFromTheStylesFirstSeat) {
    struct Case {
        const char* name;
        DealStyle style;
        int hakem;
        int firstSeat;
    };
    const Case cases[] = {
        {"offline, seat 0 first whoever is hakem", DealStyle::Offline(), 2, 0},
        {"server, from the hakem", DealStyle::Server(), 2, 2},
        {"server, from the hakem at seat 3", DealStyle::Server(), 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoundEngine e(c.style);
        e.NewGame(c.hakem, 7);
        SeededRandom shuffle(5);
        ASSERT_TRUE(e.StartRound(shuffle));
        EXPECT_EQ(e.Phase(), GameState::Dealing);
        EXPECT_EQ(e.Round(), 1);
        // Copied before the first card goes out, because Undealt shrinks with the deal.
        const std::vector<CardPtr> deck(e.Undealt().begin(), e.Undealt().end());
        ASSERT_EQ(deck.size(), 52u);

        for (int k = 0; k < 52; ++k) {
            // Twenty cards are four packets of five. In this style the deal stops there until the
            // hakem has named the hokm, and the naming alone does not change the phase.
            if (k == 20 && !c.style.allBeforeHokm) {
                EXPECT_FALSE(e.DealNext()) << "the rest waits for the hokm";
                EXPECT_EQ(e.Phase(), GameState::ChoosingHokm);
                EXPECT_FALSE(e.NameHokm(PartnerOf(c.hakem), Suit::Spades)) << "only the hakem names it";
                ASSERT_TRUE(e.NameHokm(c.hakem, Suit::Spades));
                EXPECT_EQ(e.Phase(), GameState::ChoosingHokm) << "until the rest is dealt";
            }
            auto dealt = e.DealNext();
            ASSERT_TRUE(dealt) << "card " << k;
            // Packets are counted afresh after card 20, which works because four packets lead back
            // to the first seat. With first seat 2, card 17 is in packet 3 and goes to (2 + 3) % 4
            // = 1; card 37 is in packet 17 / 4 = 4 and goes to seat 2 again.
            const int packet = k < 20 ? k / 5 : (k - 20) / 4;
            EXPECT_EQ(dealt->seat, (c.firstSeat + packet) % 4) << "card " << k;
            EXPECT_EQ(dealt->opensPacket, k < 20 ? k % 5 == 0 : (k - 20) % 4 == 0) << "card " << k;
            EXPECT_EQ(dealt->card, deck[k]) << "from the top of the deck";
            EXPECT_EQ(e.Hand(dealt->seat).back(), dealt->card);
        }
        EXPECT_FALSE(e.DealNext());
        EXPECT_TRUE(e.Undealt().empty());
        for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(e.Hand(seat).size(), 13u);
        EXPECT_EQ(e.Turn(), c.hakem) << "the hakem leads";
        // All 52 cards are out, yet the hakem's view must stay at the first five until the hokm is
        // named. Afterwards a view shows all thirteen.
        if (c.style.allBeforeHokm) {
            EXPECT_EQ(e.Phase(), GameState::ChoosingHokm);
            EXPECT_EQ(Names(e.ViewOf(c.hakem).hand), Names(e.HokmHand())) << "the hakem decides from five cards";
            EXPECT_EQ(e.HokmHand().size(), 5u);
            ASSERT_TRUE(e.NameHokm(c.hakem, Suit::Spades));
        }
        EXPECT_EQ(e.Phase(), GameState::Playing);
        EXPECT_FALSE(e.NameHokm(c.hakem, Suit::Hearts)) << "named once";
        EXPECT_EQ(e.Hokm(), Suit::Spades);
        EXPECT_EQ(e.ViewOf(1).hand.size(), 13u);
    }
}

// Seat 3 is hakem and leads its club ace; seat 0 holds clubs and hearts,
// seat 1 no clubs, seat 2 the other clubs.
class RoundEngineTrick : public ::testing::Test {
protected:
    void SetUp() override {
        // The order has to be queued before StartRound, which takes its deck from the stacked
        // source.
        stacked.Queue(OrderDealing(CompleteHands(
            {Hand({"C2", "C3", "C4", "C5", "C6", "C7", "C8", "H2", "H3", "H4", "H5", "H6", "H7"}),
             Hand({"D2", "D3", "D4", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"}), {},
             Hand({"C14"})})));
        e.NewGame(3, 7);
        e.StartRound(stacked);
    }
    // Finds the engine's own card object by its face, because Play refuses a different object with
    // the same face. A name the seat does not hold throws, so a mistake in a test shows up at once
    // and not as a refusal.
    const CardPtr& Held(int seat, const char* name) {
        const CardPtr probe = test::C(name);
        for (const auto& c : e.Hand(seat)) {
            if (c->GetSpriteName() == probe->GetSpriteName()) return c;
        }
        throw std::invalid_argument(name);
    }

    StackedDeck stacked;
    RoundEngine e;
};

TEST_F(RoundEngineTrick, PlaysAreCheckedAndTheFullTrickWaitsToBeJudged) {
    e.DealAvailable();
    // Seat 3 holds the card and is the one to lead, so the phase is the only reason left to refuse
    // it.
    EXPECT_EQ(e.Play(3, Held(3, "C14")).refusal, PlayRefusal::NotPlaying) << "during the hokm choice";
    DealNaming(e, Suit::Diamonds);

    EXPECT_EQ(e.Play(0, Held(0, "C2")).refusal, PlayRefusal::NotYourTurn);
    EXPECT_EQ(e.Play(3, test::C("C14")).refusal, PlayRefusal::NotHeld) << "another card of the same face";
    EXPECT_EQ(e.Play(3, nullptr).refusal, PlayRefusal::NotHeld);
    PlayResult lead = e.Play(3, Held(3, "C14"));
    ASSERT_TRUE(lead.Accepted());
    EXPECT_FALSE(lead.cutsLedSuit);
    EXPECT_EQ(e.Turn(), 0);

    EXPECT_FALSE(e.MayPlay(0, Held(0, "H2")));
    EXPECT_EQ(e.Play(0, Held(0, "H2")).refusal, PlayRefusal::MustFollowSuit);
    // Seat 0 has seven clubs and six hearts; the led club leaves only the clubs.
    EXPECT_EQ(Names(e.LegalCards(0)),
              (std::vector<std::string>{"Clubs_2", "Clubs_3", "Clubs_4", "Clubs_5", "Clubs_6", "Clubs_7", "Clubs_8"}));
    EXPECT_EQ(e.HeldCard(0, Suit::Clubs, Rank::Eight), Held(0, "C8"));
    EXPECT_EQ(e.HeldCard(0, Suit::Clubs, Rank::Nine), nullptr);
    ASSERT_TRUE(e.Play(0, e.HeldCard(0, Suit::Clubs, Rank::Eight)).Accepted());
    EXPECT_EQ(e.Hand(0).size(), 12u);

    EXPECT_EQ(e.LegalCards(1).size(), 13u) << "void in the led suit: any card";
    // Diamonds are hokm, so the two both leaves the led suit and cuts it.
    PlayResult cut = e.Play(1, Held(1, "D2"));
    ASSERT_TRUE(cut.Accepted());
    EXPECT_TRUE(cut.cutsLedSuit);
    PlayResult fourth = e.Play(2, Held(2, "C13"));
    ASSERT_TRUE(fourth.Accepted());
    EXPECT_TRUE(fourth.completesTrick);
    EXPECT_EQ(e.Phase(), GameState::EvaluatingTrick);
    EXPECT_EQ(e.Trick().size(), 4u) << "the cards stay until the trick is judged";
    EXPECT_EQ(e.Play(3, e.Hand(3).front()).refusal, PlayRefusal::NotPlaying);

    TrickResult judged = e.CloseTrick();
    EXPECT_EQ(judged.winner, 1) << "the low hokm card takes the trick";
    // Seat 1 belongs to team 2, whose count is the second entry.
    EXPECT_EQ(judged.tricks, (std::array<int, 2>{0, 1}));
    EXPECT_FALSE(judged.round);
    EXPECT_TRUE(e.Trick().empty());
    EXPECT_EQ(e.Turn(), 1);
    EXPECT_EQ(e.TrickStarter(), 1);
    EXPECT_EQ(e.TricksWon(2), 1);
    // The trick was emptied by the first call; a second one reports no seat and must not count
    // another trick.
    EXPECT_EQ(e.CloseTrick().winner, -1) << "nothing to judge";
    ASSERT_EQ(e.Played().size(), 4u);
    // Plays are kept in table order, here seats 3, 0, 1, 2, so index 2 is the cut from seat 1.
    EXPECT_EQ(e.Played()[2].seat, 1);
    EXPECT_EQ(e.Played()[2].suit, Suit::Diamonds);
    EXPECT_EQ(e.Played()[2].rank, Rank::Two);

    PlayResult hokmLead = e.Play(1, Held(1, "D3"));
    ASSERT_TRUE(hokmLead.Accepted());
    EXPECT_FALSE(hokmLead.cutsLedSuit) << "a hokm lead cuts nothing";
}

TEST_F(RoundEngineTrick, ASeatSeesItsOwnCardsTheTableAndWhatWasPlayed) {
    e.DealAvailable();
    EXPECT_EQ(e.ViewOf(0).hand.size(), 5u) << "the first packet while the hokm is to be named";
    DealNaming(e, Suit::Diamonds);
    ASSERT_TRUE(e.Play(3, Held(3, "C14")).Accepted());
    SeatView view = e.ViewOf(0);
    EXPECT_EQ(view.seat, 0);
    EXPECT_EQ(Names(view.hand), Names(e.Hand(0)));
    // Compares addresses: the view refers to the engine's trick and holds no copy of it.
    EXPECT_EQ(&view.trick, &e.Trick());
    EXPECT_EQ(view.hokm, Suit::Diamonds);
    EXPECT_EQ(view.round.Hakem(), 3);
    EXPECT_EQ(view.round.Phase(), GameState::Playing);
    ASSERT_EQ(view.round.Played().size(), 1u);
    EXPECT_EQ(view.round.Played()[0].seat, 3);
    EXPECT_EQ(view.round.RoundTarget(), 7);
}

TEST_F(RoundEngineTrick, ACopyPlaysOnWithoutTouchingTheOriginal) {
    DealNaming(e, Suit::Diamonds);
    ASSERT_TRUE(e.Play(3, Held(3, "C14")).Accepted());
    const std::vector<std::string> hand0 = Names(e.Hand(0));

    // Taken in the middle of a trick, so the copy must carry the led card along: its first trick
    // is full after three more plays.
    RoundEngine copy = e;
    PlayOut(copy);
    EXPECT_NE(copy.Phase(), GameState::Playing);

    EXPECT_EQ(e.Phase(), GameState::Playing);
    EXPECT_EQ(e.Turn(), 0);
    EXPECT_EQ(Names(e.Hand(0)), hand0);
    EXPECT_EQ(e.Trick().size(), 1u);
    EXPECT_EQ(e.Played().size(), 1u);
    EXPECT_EQ(e.TricksWon(1) + e.TricksWon(2), 0);
    EXPECT_EQ(e.Score(1) + e.Score(2), 0);
}

TEST(RoundEngine, RedealsOnlyWhileTheHokmIsToBeNamed) {
    RoundEngine e;
    e.NewGame(2, 7);
    SeededRandom shuffle(9);
    e.StartRound(shuffle);
    EXPECT_FALSE(e.Redeal(shuffle)) << "while dealing";
    e.DealAvailable();
    const std::vector<std::string> before = Names(e.Hand(2));
    ASSERT_TRUE(e.Redeal(shuffle));
    EXPECT_EQ(e.Phase(), GameState::Dealing);
    for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(e.Hand(seat).empty());
    EXPECT_EQ(e.Undealt().size(), 52u);
    EXPECT_EQ(e.DealAvailable(), 20);
    // The fixed seed makes this repeatable; two shuffles in a row could otherwise give the same
    // hand by chance.
    EXPECT_NE(Names(e.Hand(2)), before);
    // A redeal replaces only the cards: the hakem, the lead and the round number stay as they
    // were.
    EXPECT_EQ(e.Hakem(), 2);
    EXPECT_EQ(e.Turn(), 2);
    EXPECT_EQ(e.Round(), 1);
    ASSERT_TRUE(e.NameHokm(2, Suit::Clubs));
    EXPECT_FALSE(e.Redeal(shuffle)) << "once the hokm is named";
}

// Seat 0 holds every heart; with hearts as hokm team 1 takes every trick.
test::DeckOrder Team1Sweeps() { return OrderDealing(CompleteHands({AllOf(Suit::Hearts), {}, {}, {}})); }
// Seat 1 holds every heart.
test::DeckOrder Team2Sweeps() { return OrderDealing(CompleteHands({{}, AllOf(Suit::Hearts), {}, {}})); }
// Seat 0 holds twelve hearts and the club two: it leads the club, loses
// that trick and then takes seven.
test::DeckOrder Team1WinsSevenToOne() {
    // The club and hearts 3 to 14 make thirteen cards. The heart two goes to another seat but
    // beats none of these hearts, so the club is the only card here that can lose a trick.
    std::vector<CardPtr> hand = Hand({"C2"});
    for (int r = 3; r <= 14; ++r) hand.push_back(std::make_shared<Card>(Suit::Hearts, static_cast<Rank>(r)));
    return OrderDealing(CompleteHands({hand, {}, {}, {}}));
}

TEST(RoundEngine, ScoresTheRoundAndPassesTheHakemOn) {
    struct Case {
        const char* name;
        test::DeckOrder deck;
        int hakem;
        std::array<int, 2> tricks;
        int points;
        int nextHakem;
    };
    // Tricks are listed as team 1, team 2. A sweep is worth 2 points when the hakem is on the
    // winning team and 3 when not; a single trick for the losers brings either down to 1.
    const Case cases[] = {
        {"team 1 sweeps with its own hakem", Team1Sweeps(), 0, {7, 0}, 2, 0},
        {"team 1 sweeps against the hakem", Team1Sweeps(), 1, {7, 0}, 3, 2},
        {"team 2 sweeps with its own hakem", Team2Sweeps(), 3, {0, 7}, 2, 3},
        {"team 2 sweeps against the hakem", Team2Sweeps(), 2, {0, 7}, 3, 3},
        {"team 1 sweeps against the hakem at seat 3, who passes to seat 0", Team1Sweeps(), 3, {7, 0}, 3, 0},
        {"a trick for the losers: 1 point, the hakem stays", Team1WinsSevenToOne(), 0, {7, 1}, 1, 0},
        {"a trick for the losers: 1 point, the hakem moves on", Team1WinsSevenToOne(), 1, {7, 1}, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StackedDeck stacked;
        stacked.Queue(c.deck);
        RoundEngine e;
        e.NewGame(c.hakem, 7);
        e.StartRound(stacked);
        DealNaming(e, Suit::Hearts);
        const RoundResult r = PlayOut(e);
        const int winningTeam = c.tricks[0] == 7 ? 1 : 2;
        EXPECT_EQ(r.winningTeam, winningTeam);
        EXPECT_EQ(r.tricks, c.tricks);
        EXPECT_EQ(r.points, c.points);
        EXPECT_EQ(r.hakem, c.hakem);
        EXPECT_EQ(r.nextHakem, c.nextHakem);
        EXPECT_EQ(e.Hakem(), c.nextHakem);
        EXPECT_EQ(e.Score(winningTeam), c.points);
        // Teams are numbered 1 and 2, so 3 - winningTeam is the other one.
        EXPECT_EQ(e.Score(3 - winningTeam), 0);
        EXPECT_FALSE(r.gameOver);
        EXPECT_EQ(e.Phase(), GameState::RoundOver);
        // A sweep leaves 28 cards played and 24 held, a 7:1 round 32 and 20.
        std::size_t held = 0;
        for (int seat = 0; seat < 4; ++seat) held += e.Hand(seat).size();
        EXPECT_EQ(held + e.Played().size(), 52u) << "the cards not played stay in the hands";
        // After seven or eight tricks the seat still has six or five cards, so front() has a card
        // to offer and the refusal comes from the phase.
        EXPECT_EQ(e.Play(e.Turn(), e.Hand(e.Turn()).front()).refusal, PlayRefusal::NotPlaying);
    }
}

TEST(RoundEngine, TheGameEndsWhenAScoreReachesTheTargetEvenPastIt) {
    StackedDeck stacked;
    stacked.Queue(Team1Sweeps());
    stacked.Queue(Team1Sweeps());
    RoundEngine e;
    e.NewGame(0, 5);
    // Replaces the 5 given to NewGame. The two sweeps bring 2 and then 4 points, so the game can
    // end in round 2 only if the new target counts.
    e.SetRoundTarget(3);
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(e.StartRound(stacked));
        EXPECT_EQ(e.Round(), round);
        EXPECT_EQ(e.TricksWon(1), 0) << "a new round starts with no tricks";
        DealNaming(e, Suit::Hearts);
        const RoundResult r = PlayOut(e);
        EXPECT_EQ(r.gameOver, round == 2);
    }
    EXPECT_EQ(e.Phase(), GameState::GameOver);
    EXPECT_EQ(e.Score(1), 4) << "2 : 0, then a sweep past the target of 3";
    EXPECT_FALSE(e.StartRound(stacked)) << "nothing after the end";

    // With the hakem on the other team this time, the sweep brings 3 points, which meets the
    // target exactly.
    e.NewGame(1, 3);
    EXPECT_EQ(e.Phase(), GameState::Setup);
    EXPECT_EQ(e.Score(1), 0);
    EXPECT_EQ(e.Round(), 0);
    stacked.Queue(Team1Sweeps());
    ASSERT_TRUE(e.StartRound(stacked));
    DealNaming(e, Suit::Hearts);
    const RoundResult r = PlayOut(e);
    EXPECT_TRUE(r.gameOver) << "one 3-point round ends a game to 3";
    EXPECT_EQ(r.score, (std::array<int, 2>{3, 0}));
}

// Whole games in both deal styles with the strategy at every seat: every
// card dealt once, every trick and round counted, every game ended.
TEST(RoundEngine, SeededGamesInBothStylesKeepTheCount) {
    for (DealStyle style : {DealStyle::Offline(), DealStyle::Server()}) {
        SCOPED_TRACE(style.fromHakem ? "server" : "offline");
        SeededRandom random(17);
        RoundEngine e(style);
        for (int game = 0; game < 300; ++game) {
            // Targets run from 1 to 7 and start over: game 6 plays to 7, game 7 to 1 again.
            e.NewGame(static_cast<int>(random.NextBelow(4)), 1 + game % 7);
            std::array<int, 2> score{};
            // StartRound returns false once the game is over, and that ends the loop.
            while (e.StartRound(random)) {
                std::set<const Card*> dealt;
                while (auto card = e.DealNext()) dealt.insert(card->card.get());
                // In the style that waits for the hokm, the loop above deals 20 cards and the one
                // below 32; in the other, the first deals all 52 and the second none.
                ASSERT_TRUE(e.NameHokm(e.Hakem(), AIStrategy::ChooseHokm(e.HokmHand())));
                while (auto card = e.DealNext()) dealt.insert(card->card.get());
                ASSERT_EQ(dealt.size(), 52u);
                // Read before PlayOut, since scoring the round already moves the hakem on.
                const int hakem = e.Hakem();
                const RoundResult r = PlayOut(e);
                ASSERT_EQ(r.tricks[r.winningTeam - 1], 7);
                EXPECT_EQ(e.Played().size(), 4u * static_cast<std::size_t>(r.tricks[0] + r.tricks[1]));
                score[static_cast<std::size_t>(r.winningTeam - 1)] += r.points;
                // The tally is added up apart from the engine, so a wrong or doubled addition
                // there shows as a difference.
                EXPECT_EQ(r.score, score);
                EXPECT_EQ(r.nextHakem, NextHakem(hakem, r.winningTeam));
                if (::testing::Test::HasFailure()) FAIL() << "game " << game;
            }
            EXPECT_GE(std::max(score[0], score[1]), e.RoundTarget());
            // Only one side scores in a round and the game stops at the target, so the other side
            // must still be below it.
            EXPECT_LT(std::min(score[0], score[1]), e.RoundTarget());
        }
    }
}

}  // namespace
}  // namespace hokm
