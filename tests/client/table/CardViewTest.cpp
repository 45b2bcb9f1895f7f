/*
 * Drives one card of a three-card hand through begin, drag and end calls and checks where it goes,
 * whether the rules are asked and how the hand looks afterwards. A scripted rules object answers
 * for the game, so each test picks the refusal or acceptance it needs. Movement runs on the
 * fixture's clock, so a test calls Advance before it expects an animated value to have arrived.
 * The last tests cover the greying of unplayable cards, offline and online, and the choice of face
 * and back pictures.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "TableFixture.h"
#include "client/table/CardArranger.h"
#include "client/table/CardViewOnline.h"
#include "client/table/OfflineCardRules.h"
#include "client/table/OnlineCardRules.h"
#include "platform/Prefs.h"

namespace hokm::client::testing {
namespace {

// The controller's answers, scripted; records what it was offered.
class ScriptedRules : public OfflineCardRules {
public:
    bool canPlay = true;
    bool accept = true;
    int offered = 0;
    Vec3 offeredAt;
    bool CanPlay(const CardPtr&, const Player&) override { return canPlay; }
    // The offer is counted before the answer is given, so a refused card shows up in offered too.
    bool CardPlayed(const CardPtr&, const Player&, Vec3 cardPos) override {
        ++offered;
        offeredAt = cardPos;
        return accept;
    }
};

class ScriptedOnlineRules : public OnlineCardRules {
public:
    bool canPlay = false;
    bool CanPlay(const Card&) override { return canPlay; }
    bool CardClicked(const Card&) override { return true; }
};

class CardViewTest : public TableFixture {
protected:
    // Takes the middle of three cards, Hearts 10, so it has a neighbour on each side and slot
    // index 1. The wait of 1.1 seconds outlasts the one-second fan animation; without it home
    // would be a point on the way and not the slot.
    CardViewTest() {
        for (int i = 0; i < 3; ++i) DealToUser(user, Suit::Hearts, static_cast<Rank>(9 + i));
        ui.ArrangePlayerCards(false);
        Advance(1.1);
        card = table().playerHandArea().cards()[1];
        card->SetCard(card->cardData(), &user, &rules, table().backSprite(), true);
        home = card->position();
        homeRotation = card->rotation();
    }

    // Drags the card straight up so that its centre ends at table height y.
    void DragTo(double y) {
        card->OnBeginDrag();
        // Table y grows upwards and pointer y downwards, hence the minus; the factor canvasScale
        // turns table units into pixels.
        card->OnDrag(0, -(y - card->y()) * table().canvasScale());
        card->OnEndDrag();
    }

    Player user{0, true};
    ScriptedRules rules;
    // Playing the card deletes it, and a QPointer then reads null instead of dangling.
    QPointer<CardView> card;
    QPointF home;
    double homeRotation = 0;
};

TEST_F(CardViewTest, DragFollowsThePointerInTableUnits) {
    table().setCanvasScale(0.5);
    card->OnBeginDrag();
    card->OnDrag(30, -100);  // screen pixels: right and up
    // 30 / 0.5 = 60 units right, and -100 pixels becomes 200 units up.
    EXPECT_NEAR(card->x(), home.x() + 60, 1e-9);
    EXPECT_NEAR(card->y(), home.y() + 200, 1e-9);
    EXPECT_TRUE(card->glow());
    EXPECT_DOUBLE_EQ(card->rotation(), 0);
    // Drawn on top of the hand while dragged.
    EXPECT_EQ(table().playerHandArea().cards().back(), card);
    Advance(0.5);
    EXPECT_NEAR(card->scaleX(), 1.3, 1e-6);
}

TEST_F(CardViewTest, CardTheControllerRefusesToStartDoesNotMove) {
    rules.canPlay = false;
    card->OnBeginDrag();
    card->OnDrag(0, -800);
    card->OnEndDrag();
    EXPECT_EQ(card->position(), home);
    EXPECT_FALSE(card->glow());
    EXPECT_EQ(rules.offered, 0);
}

TEST_F(CardViewTest, LetGoBelowTheLineOrRefusedSlidesBackInAFifthOfASecond) {
    struct Case {
        const char* name;
        double releaseY;
        bool accept;
        int offered;
    };
    // The first case would be accepted if asked, so offered staying 0 shows that the line alone
    // stopped it.
    const Case cases[] = {
        {"just below the line", table().PlayLineY() - 1, true, 0},
        {"above the line, refused by the controller", table().PlayLineY() + 200, false, 1},
    };
    for (const Case& c : cases) {
        rules.offered = 0;
        rules.accept = c.accept;
        DragTo(c.releaseY);
        EXPECT_EQ(rules.offered, c.offered) << c.name;
        EXPECT_DOUBLE_EQ(card->rotation(), homeRotation) << c.name;
        EXPECT_EQ(table().playerHandArea().IndexOf(card), 1) << c.name;
        Advance(0.1);
        EXPECT_NE(card->position(), home) << c.name << ": still on its way back";
        Advance(0.1);
        EXPECT_NEAR(card->x(), home.x(), 1e-6) << c.name;
        EXPECT_NEAR(card->y(), home.y(), 1e-6) << c.name;
        EXPECT_NEAR(card->scaleX(), 1.0, 1e-6) << c.name;
    }
}

TEST_F(CardViewTest, CardTakenWhileTheHandIsSettlingReturnsToItsPlaceInTheFan) {
    // Held for 0 seconds, the card is let go while the one-second settling would still be running;
    // held for 1.5, after it would have ended. Both must land on the slot, not on the passing
    // point where the card was picked up.
    for (const double heldSeconds : {0.0, 1.5}) {
        // The hand is still moving into its fan when the card is picked up.
        card->setPosition(home + QPointF(0, 120));
        table().playerHandArea().arranger()->Enable();
        Advance(0.1);
        card->OnBeginDrag();
        Advance(heldSeconds);
        card->OnDrag(0, -(table().PlayLineY() - 1 - card->y()) * table().canvasScale());
        card->OnEndDrag();
        Advance(0.3);
        EXPECT_NEAR(card->x(), home.x(), 1e-6) << heldSeconds;
        EXPECT_NEAR(card->y(), home.y(), 1e-6) << heldSeconds;
        EXPECT_DOUBLE_EQ(card->rotation(), homeRotation) << heldSeconds;
    }
}

TEST_F(CardViewTest, LetGoAboveTheLineAndAcceptedLeavesTheHand) {
    DragTo(table().PlayLineY() + 5);
    EXPECT_EQ(rules.offered, 1);
    EXPECT_NEAR(rules.offeredAt.y, table().PlayLineY() + 5, 1e-3);
    EXPECT_EQ(table().playerHandArea().count(), 2);
    EXPECT_FALSE(table().cards()->cards().contains(card.data()));
    // Deferred deletes wait for an event loop, which the test does not run, so they are delivered
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(card.isNull());
    // The two left close up into the fan of two, no gap where the card was.
    Advance(1.1);
    const CardContainer& hand = table().playerHandArea();
    for (int i = 0; i < 2; ++i) {
        const QPointF slot = hand.arranger()->SlotFor(i, 2).position;
        EXPECT_NEAR(hand.cards()[i]->x(), slot.x(), 1e-6) << i;
        EXPECT_NEAR(hand.cards()[i]->y(), slot.y(), 1e-6) << i;
    }
}

TEST_F(CardViewTest, OnlyTheUsersUnplayableCardsGreyOffline) {
    Player bot{1, false};
    card->HighlightPlayable(false);
    EXPECT_DOUBLE_EQ(card->tint(), 0.5);
    card->HighlightPlayable(true);
    EXPECT_DOUBLE_EQ(card->tint(), 1.0);
    // The same card now belongs to the bot, and marking it unplayable leaves its tint at 1.
    card->SetCard(card->cardData(), &bot, &rules, table().backSprite(), true);
    card->HighlightPlayable(false);
    EXPECT_DOUBLE_EQ(card->tint(), 1.0);
}

TEST_F(CardViewTest, OnlineEveryUnplayableCardGreys) {
    ScriptedOnlineRules online;
    CardViewOnline view(table());
    view.SetCard(std::make_shared<Card>(Suit::Spades, Rank::Queen), 2, &online, table().backSprite(), true);
    view.CheckPlayable();
    EXPECT_DOUBLE_EQ(view.tint(), 0.5);
    online.canPlay = true;
    view.CheckPlayable();
    EXPECT_DOUBLE_EQ(view.tint(), 1.0);
    EXPECT_EQ(view.playerPlace(), 2);
}

TEST_F(CardViewTest, FaceUsesTheChosenDesignAndBackTheScreensBack) {
    EXPECT_EQ(card->source(), "image://cards/Card_0/Hearts_10");
    card->SetBack();
    EXPECT_EQ(card->source(), "image://cards/Card_0/back");
    // Only the stored choice changes here; the face picks it up at the next SetFront, and the back
    // through a newly started screen.
    app.prefs().SetProtectedInt("SelectedCard", 3);
    card->SetFront();
    EXPECT_EQ(card->source(), "image://cards/Card_3/Hearts_10");
    UIManager chosen{TableServices::FromApp()};
    chosen.StartScreen();
    EXPECT_EQ(chosen.tableCards()->backSprite(), "image://cards/Card_3/back");
}

}  // namespace
}  // namespace hokm::client::testing
