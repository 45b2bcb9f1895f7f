/*
 * Plays cards on a table screen whose clock moves only when a test advances it, then reads back
 * where each card view lies, which way it faces and which container holds it. The offline tests
 * start a whole game and let it deal, so the random generator has to be seeded before the screen
 * starts. The online and rejoin tests skip the game and call the UI manager directly with places
 * and cards. Both routes end in the same containers: the user's fan, the other hands, the trick
 * and the two piles.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>

#include "TableFixture.h"
#include "client/table/CardViewOnline.h"
#include "client/table/TableLayout.h"
#include "client/table/TrickPile.h"
#include "rules/AIStrategy.h"
#include "rules/GameManager.h"

namespace hokm::client::testing {
namespace {

// Adds helpers for reaching a known point in a game: a chosen first hakem, and a clock that runs
// until something has happened.
class TableCardsTest : public TableFixture {
protected:
    // Runs the clock until the condition holds (or a minute of game time passed).
    template <class Done>
    bool AdvanceUntil(Done done, double step = 0.05) {
        // The condition is tested before each step, so the clock stops in the first step that
        // satisfies it and a condition that already holds costs no time.
        for (double t = 0; t < 60; t += step) {
            if (done()) return true;
            Advance(step);
        }
        // One last look, because the final step may have met the condition. False means the time
        // ran out.
        return done();
    }
    // A seed whose first draw makes seat `seat` the first hakem.
    static void SeedForHakem(int seat) {
        // The search has no upper limit, so the seat must be one that Range(0, 4) can return; any
        // other value would loop forever.
        for (std::uint64_t seed = 1;; ++seed) {
            UniformRandom::Seed(seed);
            if (UniformRandom::Range(0, 4) == seat) {
                // Trying the seed used up its first draw. Seeding again puts that draw back for
                // the game to take.
                UniformRandom::Seed(seed);
                return;
            }
        }
    }
    // Each call makes a separate Card object, so naming the same card twice gives the UI two
    // objects with equal suit and rank.
    CardPtr Put(Suit suit, Rank rank) { return std::make_shared<Card>(suit, rank); }

};

TEST_F(TableCardsTest, AfterTheDealTheHandShowsSortedWhileTheListKeepsDealOrder) {
    // With a computer as hakem the game reaches Playing without a hokm choice from the user.
    SeedForHakem(1);
    ui.StartScreen();
    GameManager& game = *ui.gameManager();
    ASSERT_TRUE(AdvanceUntil([&] { return game.currentState == GameState::Playing; }));
    // Long enough for the fan to settle, yet shorter than the 1.5 seconds seat 1 thinks before
    // leading, so all hands still hold 13 cards.
    Advance(1.1);
    const auto& shown = table().playerHandArea().cards();
    ASSERT_EQ(shown.size(), 13);
    for (int i = 0; i + 1 < 13; ++i) {
        const Card& a = *shown[i]->cardData();
        const Card& b = *shown[i + 1]->cardData();
        EXPECT_TRUE(a.CardSuit < b.CardSuit || (a.CardSuit == b.CardSuit && a.CardRank < b.CardRank)) << i;
        EXPECT_TRUE(shown[i]->faceUp());
        // Left to right on the table.
        EXPECT_LT(shown[i]->x(), shown[i + 1]->x());
    }
    // The game's own list must keep the order of the deal; sorting the fan may only reorder the
    // views. The seed is fixed, so this hand is the same on each run.
    std::vector<CardPtr> dealt = game.players[0].Hand;
    EXPECT_FALSE(std::is_sorted(dealt.begin(), dealt.end(), [](const CardPtr& a, const CardPtr& b) {
        return std::pair(a->CardSuit, a->CardRank) < std::pair(b->CardSuit, b->CardRank);
    }));
    for (int p = 1; p < 4; ++p) {
        EXPECT_EQ(table().hand(p).count(), 13);
        for (CardView* back : table().hand(p).cards()) EXPECT_FALSE(back->faceUp());
    }
}

TEST_F(TableCardsTest, ComputersCardStartsAtItsBackFlipsAndLandsTilted) {
    SeedForHakem(1);
    ui.StartScreen();
    GameManager& game = *ui.gameManager();
    ASSERT_TRUE(AdvanceUntil([&] { return game.currentState == GameState::Playing; }));
    Advance(1.1);  // the fan settles
    const int handBefore = table().hand(1).count();
    // Positions are noted before the play, since afterwards the played view has left the hand and
    // can only be compared with where the backs used to lie.
    std::vector<QPointF> backs;
    for (CardView* back : table().hand(1).cards()) backs.push_back(back->position());
    // Seat 1 leads after its 1.5 seconds of thought.
    ASSERT_TRUE(AdvanceUntil([&] { return table().trickHolder().count() == 1; }, 1.0 / 60));
    CardView* played = table().trickHolder().cards().front();
    EXPECT_EQ(table().hand(1).count(), handBefore - 1);
    EXPECT_TRUE(std::any_of(backs.begin(), backs.end(), [&](QPointF p) { return p == played->position(); }));
    EXPECT_FALSE(played->faceUp());
    EXPECT_FALSE(played->interactive());
    // The card is still face down when it joins the trick; 0.11 seconds later it has turned over,
    // and after 0.41 in all it has landed.
    Advance(0.11);
    EXPECT_TRUE(played->faceUp());
    Advance(0.3);
    EXPECT_EQ(played->position(), layout::kTrickHolders[1]);
    EXPECT_LT(std::abs(played->rotation()), 15.0);
    EXPECT_NEAR(played->scaleX(), 0.8, 1e-6);
}

TEST_F(TableCardsTest, UserHakemWhoLetsTheCountdownRunOutGetsTheStrategysHokm) {
    SeedForHakem(0);
    ui.StartScreen();
    GameManager& game = *ui.gameManager();
    ASSERT_TRUE(AdvanceUntil([&] { return panels().hokmSelectionPanel(); }));
    // Worked out now, while the hand holds only the first five cards. Once the hokm is set the
    // rest is dealt and the same call could give another suit.
    const Suit expected = AIStrategy::ChooseHokm(game.players[0].Hand);
    for (CardView* card : table().playerHandArea().cards()) EXPECT_TRUE(card->faceUp());
    // The two advances bracket the end of the countdown: nothing chosen after 12.9 seconds, panel
    // closed and hokm set by 13.1.
    Advance(12.9);
    EXPECT_TRUE(panels().hokmSelectionPanel());
    EXPECT_FALSE(game.HokmSuit().has_value());
    Advance(0.2);
    EXPECT_FALSE(panels().hokmSelectionPanel());
    ASSERT_TRUE(game.HokmSuit().has_value());
    EXPECT_EQ(*game.HokmSuit(), expected);
    EXPECT_TRUE(scores().hokmVisible());
    EXPECT_EQ(scores().hokmImage(), "image://hokm/Hokm_" + QString::fromUtf8(SuitName(expected).data()));
}

TEST_F(TableCardsTest, HokmButtonNamesItsSuitAndClosesThePanel) {
    SeedForHakem(0);
    ui.StartScreen();
    GameManager& game = *ui.gameManager();
    ASSERT_TRUE(AdvanceUntil([&] { return panels().hokmSelectionPanel(); }));
    ui.SelectHokm(static_cast<int>(Suit::Diamonds));
    // No time passes between the button and these checks, so the choice has to take effect within
    // the call itself.
    EXPECT_FALSE(panels().hokmSelectionPanel());
    EXPECT_EQ(game.HokmSuit(), Suit::Diamonds);
    // The five shown cards are gathered, and stay so while the rest is dealt
    // even when the hokm came before the fan had settled; the first card of
    // the rest is already on its way from the deck.
    QList<CardView*> shown = table().playerHandArea().cards();
    ASSERT_EQ(shown.size(), 6);
    // Takes the sixth card out of this local list, leaving the five gathered ones for the loop
    // below.
    EXPECT_EQ(shown.takeLast()->position(), layout::kDeck);
    Advance(0.5);
    for (CardView* card : shown) {
        EXPECT_EQ(card->position(), table().playerHandArea().position() + QPointF(0, -6));
        EXPECT_DOUBLE_EQ(card->rotation(), 0);
    }
}

TEST_F(TableCardsTest, GatheredTrickGoesToTheWinnersTeamPileSlot) {
    // A winner's screen position picks the pile by team, 0 and 2 against 1 and 3, and the tricks
    // already shown there pick the slot. Winner 1 with three tricks shown goes to pile 1, slot 3.
    struct Case {
        int winner;
        int pile;
        int alreadyShown;
        int slot;
    };
    // Positions 0 and 2 are the user's team (pile 1); the seventh trick takes slot 6.
    const Case cases[] = {{2, 0, 0, 0}, {3, 1, 0, 0}, {0, 0, 6, 6}, {1, 1, 3, 3}};
    for (const Case& c : cases) {
        table().pile(c.pile).ShowTricks(c.alreadyShown);
        Player bot{1, false};
        ui.PlayerPlayedCard(Put(Suit::Hearts, Rank::Ace), bot, {});
        Advance(0.4);
        QPointer<CardView> card = table().trickHolder().cards().front();
        QPointF last;
        // The view leaves the table when its flight ends, so its final position has to be recorded
        // while it moves. Using the card as context ends the connection along with it.
        QObject::connect(card, &CardView::positionChanged, card, [&] { last = card->position(); });
        ui.ClearTrickUI(c.winner);
        EXPECT_EQ(table().trickHolder().count(), 0);
        // The trick first gathers at the centre, face down by 0.25 seconds, and only then flies to
        // the pile, where it is gone by 0.6.
        Advance(0.25);
        EXPECT_EQ(card->position(), layout::kTableCentre);
        EXPECT_FALSE(card->faceUp());
        Advance(0.35);
        EXPECT_FALSE(table().cards()->cards().contains(card.data())) << c.winner;
        EXPECT_EQ(last, table().pile(c.pile).SlotPosition(c.slot)) << c.winner;
        table().pile(c.pile).ShowTricks(0);
    }
}

TEST_F(TableCardsTest, OnlineDealMakesNoCardForAFullHand) {
    for (int i = 0; i < 13; ++i) {
        // Ranks run from 2 to 14, so 2 + i walks one whole suit and fills the hand to 13.
        ASSERT_TRUE(ui.AnimateCardToHand_Online(Put(Suit::Spades, static_cast<Rank>(2 + i)), false, 2).has_value());
    }
    EXPECT_FALSE(ui.AnimateCardToHand_Online(Put(Suit::Clubs, Rank::Two), false, 2).has_value());
    EXPECT_EQ(table().hand(2).count(), 13);
    Advance(0.2);
    EXPECT_EQ(table().hand(2).cards().back()->position(), table().hand(2).position());
    EXPECT_FALSE(table().hand(2).cards().back()->interactive());
}

TEST_F(TableCardsTest, OtherHandsAreCorrectedToTheUsersCount) {
    // The user's nine cards set the target: position 2 has one too many, position 1 is right and
    // position 3 has none.
    for (int i = 0; i < 9; ++i) ui.MakeCardAfterReJoin(Put(Suit::Hearts, static_cast<Rank>(2 + i)), 0);
    for (int i = 0; i < 10; ++i) ui.MakeCardForOtherAfterReJoin(Put(Suit::Clubs, Rank::Five), 2);
    for (int i = 0; i < 9; ++i) ui.MakeCardForOtherAfterReJoin(Put(Suit::Clubs, Rank::Five), 1);
    const QList<CardView*> rightBefore = table().hand(1).cards();
    ui.CorrectOtherPlayersCardsIfNeeded();
    EXPECT_EQ(table().hand(2).count(), 9);
    EXPECT_EQ(table().hand(3).count(), 9);
    for (CardView* back : table().hand(2).cards()) EXPECT_FALSE(back->faceUp());
    // Compares the views themselves, so a hand with the right count must be left alone, not
    // rebuilt.
    EXPECT_EQ(table().hand(1).cards(), rightBefore);
}

TEST_F(TableCardsTest, FindsTheUsersCardOrFallsBackToTheFirst) {
    ui.MakeCardAfterReJoin(Put(Suit::Hearts, Rank::Two), 0);
    ui.MakeCardAfterReJoin(Put(Suit::Spades, Rank::King), 0);
    EXPECT_EQ(ui.FindInPlayerCards(Card(Suit::Spades, Rank::King)), table().playerHandArea().cards()[1]);
    EXPECT_EQ(ui.FindInPlayerCards(Card(Suit::Clubs, Rank::Ace)), table().playerHandArea().cards()[0]);
}

TEST_F(TableCardsTest, UsersOnlineCardFliesFromTheHandAndRejoinRebuildsTheTrick) {
    ui.MakeCardAfterReJoin(Put(Suit::Hearts, Rank::Two), 0);
    ui.MakeCardAfterReJoin(Put(Suit::Spades, Rank::King), 0);
    // The card's place equals the user's own place, 3, so it lands on screen position 0.
    ui.PlayedCard_Online(Put(Suit::Spades, Rank::King), 3, 3, true);
    EXPECT_EQ(table().playerHandArea().count(), 1);
    ASSERT_EQ(table().trickHolder().count(), 1);
    Advance(0.4);
    EXPECT_EQ(table().trickHolder().cards().front()->position(), layout::kTrickHolders[0]);

    ui.ClearTrickCardsAfterReJoin();
    EXPECT_EQ(table().trickHolder().count(), 0);
    ui.MakeTrickCardAfterReJoin(Put(Suit::Clubs, Rank::Ace), 1, 3, false);
    CardView* rebuilt = table().trickHolder().cards().front();
    // Place 1 seen from place 3 is 1 - 3 + 4 = 2. A rebuilt card lies there at once, face up and
    // at trick size, with no flight to wait for.
    EXPECT_EQ(rebuilt->position(), layout::kTrickHolders[2]);
    EXPECT_TRUE(rebuilt->faceUp());
    EXPECT_DOUBLE_EQ(rebuilt->scaleX(), 0.8);
}

TEST_F(TableCardsTest, AnotherSeatsOnlineCardLeavesOneOfItsBacksAndTurnsOverOnItsWay) {
    // From place 3, place 1 sits at the top (screen position 2).
    for (int i = 0; i < 3; ++i) ui.MakeCardForOtherAfterReJoin(Put(Suit::Clubs, Rank::Five), 2);
    std::vector<QPointF> backs;
    for (CardView* back : table().hand(2).cards()) backs.push_back(back->position());
    ui.PlayedCard_Online(Put(Suit::Diamonds, Rank::Queen), 1, 3, false);
    EXPECT_EQ(table().hand(2).count(), 2);
    ASSERT_EQ(table().trickHolder().count(), 1);
    CardView* played = table().trickHolder().cards().front();
    EXPECT_TRUE(std::any_of(backs.begin(), backs.end(), [&](QPointF p) { return p == played->position(); }));
    EXPECT_FALSE(played->faceUp());
    EXPECT_FALSE(played->interactive());
    Advance(0.11);
    EXPECT_TRUE(played->faceUp());
    EXPECT_EQ(played->source(), "image://cards/Card_0/Diamonds_12");
    Advance(0.3);
    EXPECT_EQ(played->position(), layout::kTrickHolders[2]);
}

TEST_F(TableCardsTest, OnlineCallsNamingNoSeatChangeNothing) {
    ui.MakeCardAfterReJoin(Put(Suit::Hearts, Rank::Two), 0);
    // Sets the baseline of one card in the hand and one in the trick, which makes the two rows
    // counted after each call.
    ui.PlayedCard_Online(Put(Suit::Spades, Rank::Two), 2, 1, false);
    Advance(0.5);
    // Places run from 1 to 4 and hand positions from 0 to 3; each call here breaks one of those
    // ranges, for the player, the user's own place or the winner.
    const std::function<void()> calls[] = {
        [&] { ui.PlayedCard_Online(Put(Suit::Spades, Rank::Ace), 7, 1, false); },
        [&] { ui.PlayedCard_Online(Put(Suit::Spades, Rank::Ace), 0, 1, false); },
        [&] { ui.PlayedCard_Online(Put(Suit::Spades, Rank::Ace), 2, 9, false); },
        [&] { ui.MakeTrickCardAfterReJoin(Put(Suit::Spades, Rank::Ace), 5, 1, false); },
        [&] { ui.MakeCardForOtherAfterReJoin(Put(Suit::Clubs, Rank::Five), 4); },
        [&] { EXPECT_FALSE(ui.AnimateCardToHand_Online(Put(Suit::Spades, Rank::Ace), false, -1).has_value()); },
        [&] { ui.ClearTrickUI(6, 2); },
    };
    for (const auto& call : calls) {
        call();
        // Gives a wrongly started flight or removal time to show up before the counts are read.
        Advance(0.5);
        EXPECT_EQ(table().trickHolder().count(), 1);
        EXPECT_EQ(table().cards()->rowCount(), 2);
    }
}

}  // namespace
}  // namespace hokm::client::testing
