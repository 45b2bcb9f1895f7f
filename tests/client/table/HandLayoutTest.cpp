/*
 * Checks where cards and child items land on a curve. The first tests fill a hand, let its
 * arranger fan the cards out and compare position and rotation with values worked out from sine
 * and cosine; one follows the animated version over time. The last two check a layout of plain Qt
 * Quick items, first its computed placements and then the children moved by Relayout. Cards use y
 * upwards and counter-clockwise angles, Qt Quick items y downwards and clockwise ones.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QtMath>

#include "TableFixture.h"
#include "client/table/CardArranger.h"
#include "client/table/CurvedHandLayoutGroup.h"

namespace hokm::client::testing {
namespace {

class HandLayoutTest : public TableFixture {
protected:
    // A hand at (100, -200), not turned, with n user cards laid out at once.
    void FillHand(int n) {
        for (int i = 0; i < n; ++i) DealToUser(user, Suit::Spades, static_cast<Rank>(2 + i));
    }
    CardArranger& fan() { return *table().playerHandArea().arranger(); }

    Player user{0, true};
};

TEST_F(HandLayoutTest, SpreadGrowsWithTheCardCountUpTo38Degrees) {
    const std::pair<int, float> cases[] = {{0, 0}, {1, 0}, {2, 10}, {3, 20}, {4, 28}, {5, 32}, {6, 38}, {13, 38}};
    for (auto [n, spread] : cases) EXPECT_EQ(CardArranger::SpreadFor(n), spread) << n << " cards";
}

TEST_F(HandLayoutTest, FanPutsCardsOnTheCircleLeaningOutwards) {
    FillHand(13);
    // With the animation off, ArrangeCards puts each card on its slot at once, so no time needs to
    // pass.
    fan().animateOnUpdate = false;
    fan().ArrangeCards();
    const auto& cards = table().playerHandArea().cards();
    const QPointF origin = table().playerHandArea().position();
    const double r = fan().curveRadius;
    EXPECT_FLOAT_EQ(fan().maxAngleSpread, 38);
    for (int i = 0; i < 13; ++i) {
        // Thirteen cards leave 12 gaps: 38 / 12 is about 3.17 degrees a step, giving -19 for card
        // 0, 0 for card 6 and 19 for card 12.
        const double angle = 38.0 / 12 * i - 19;
        const double rad = qDegreesToRadians(angle);
        EXPECT_NEAR(cards[i]->x() - origin.x(), std::sin(rad) * r, 1e-3) << i;
        // The circle's top is the hand's position, so cos * r - r is 0 in the middle and negative,
        // that is lower, towards the ends.
        EXPECT_NEAR(cards[i]->y() - origin.y(), std::cos(rad) * r - r, 1e-3) << i;
        EXPECT_NEAR(cards[i]->rotation(), -angle, 1e-4) << i;
    }
    // The leftmost card leans left (counter-clockwise), the rightmost right.
    EXPECT_NEAR(cards.front()->rotation(), 19, 1e-6);
    EXPECT_NEAR(cards.back()->rotation(), -19, 1e-6);
}

TEST_F(HandLayoutTest, SingleCardStandsUprightAtTheCentreAndTwoSpreadTenDegrees) {
    FillHand(1);
    fan().animateOnUpdate = false;
    fan().ArrangeCards();
    CardView* only = table().playerHandArea().cards().front();
    EXPECT_EQ(only->position(), table().playerHandArea().position());
    EXPECT_DOUBLE_EQ(only->rotation(), 0);

    FillHand(1);
    fan().ArrangeCards();
    EXPECT_NEAR(table().playerHandArea().cards()[0]->rotation(), 5, 1e-9);
    EXPECT_NEAR(table().playerHandArea().cards()[1]->rotation(), -5, 1e-9);
}

TEST_F(HandLayoutTest, TurnedHandTurnsTheFanWithIt) {
    // Screen position 1 (the right seat) is turned 90 degrees towards the table.
    CardContainer& right = table().hand(1);
    CardArranger& rightFan = *right.arranger();
    Player bot{1, false};
    for (int i = 0; i < 3; ++i) {
        auto card = std::make_shared<Card>(Suit::Clubs, static_cast<Rank>(5 + i));
        bot.AddCardToHand(card);
        ui.AnimateCardToHand(card, bot);
    }
    Advance(0.2);
    rightFan.animateOnUpdate = false;
    rightFan.ArrangeCards();
    const auto& cards = right.cards();
    // Three cards spread 20 degrees, so the fan's own rotations are 10, 0 and -10; the hand's 90
    // is added to each.
    EXPECT_NEAR(cards[1]->rotation(), 90, 1e-9);
    EXPECT_NEAR(cards[0]->rotation(), 100, 1e-9);
    EXPECT_NEAR(cards[1]->x(), right.position().x(), 1e-9);
    // Along the turned fan the first card sits below the middle one.
    EXPECT_LT(cards[0]->y(), cards[1]->y());
    EXPECT_FLOAT_EQ(float(cards[0]->scaleX()), rightFan.scale);
}

TEST_F(HandLayoutTest, EnablingAnimatesTheFanForOneSecondOnTheGameClock) {
    FillHand(5);
    ui.ArrangePlayerCards(false);
    CardView* first = table().playerHandArea().cards().front();
    const CardArranger::Slot target = fan().SlotFor(0, 5);
    const double startGap = std::hypot(first->x() - target.position.x(), first->y() - target.position.y());
    ASSERT_GT(startGap, 10);

    Advance(0.3);
    const double midGap = std::hypot(first->x() - target.position.x(), first->y() - target.position.y());
    EXPECT_GT(midGap, 0.5);
    EXPECT_LT(midGap, startGap);
    EXPECT_TRUE(fan().enabled());

    // 0.3 + 0.75 = 1.05 seconds, just past the one-second animation, after which the arranger is
    // no longer enabled.
    Advance(0.75);
    EXPECT_FALSE(fan().enabled());
    EXPECT_NEAR(first->x(), target.position.x(), 1e-9);
    EXPECT_NEAR(first->rotation(), target.rotation, 1e-9);

    // Disabled: nothing lays the hand out any more.
    first->setPosition(first->position() + QPointF(40, 0));
    Advance(0.5);
    EXPECT_NEAR(first->x(), target.position.x() + 40, 1e-9);
}

TEST_F(HandLayoutTest, ThirteenCardFanFitsTheTableWidth) {
    FillHand(13);
    fan().animateOnUpdate = false;
    fan().ArrangeCards();
    for (CardView* card : table().playerHandArea().cards()) {
        const double tilt = qDegreesToRadians(std::abs(card->rotation()));
        // Half the width of the upright box around a turned 160 by 232 card. At 19 degrees that is
        // (151.3 + 75.5) / 2, about 113.4, so the end card's centre may be at most 426.6 from the
        // middle.
        const double halfExtent = (160 * std::cos(tilt) + 232 * std::sin(tilt)) / 2;
        EXPECT_LE(std::abs(card->x()) + halfExtent, 540.0);
    }
}

TEST(CurvedHandLayoutGroupTest, SizeAndPlacementsFollowTheArc) {
    CurvedHandLayoutGroup arc;
    // The arc reaches 30 degrees to each side at radius 500, so the width is 2 * 500 * 0.5 = 500
    // and the height about 67; the padding of 10 then counts on both sides, giving 520.
    EXPECT_DOUBLE_EQ(arc.implicitWidth(), 2 * 500 * std::sin(qDegreesToRadians(30.0)));
    EXPECT_DOUBLE_EQ(arc.implicitHeight(), 500 - 500 * std::cos(qDegreesToRadians(30.0)));
    arc.setPadding(10);
    EXPECT_DOUBLE_EQ(arc.implicitWidth(), 500 + 20);

    struct Case {
        int count;
        int index;
        double angle;
    };
    // A single child gets the whole arc as its step, which puts it at the left end.
    const Case cases[] = {{1, 0, -30}, {2, 0, -30}, {2, 1, 30}, {3, 1, 0}, {7, 6, 30}, {7, 2, -10}};
    for (const Case& c : cases) {
        const auto placement = arc.PlacementFor(c.index, c.count);
        const double rad = qDegreesToRadians(c.angle);
        EXPECT_NEAR(placement.anchored.x(), std::sin(rad) * 500, 1e-9) << c.count << "/" << c.index;
        EXPECT_NEAR(placement.anchored.y(), 500 - std::cos(rad) * 500, 1e-9) << c.count << "/" << c.index;
        EXPECT_NEAR(placement.rotation, c.angle, 1e-9);
    }
    arc.setChildRotation(false);
    EXPECT_EQ(arc.PlacementFor(0, 3).rotation, 0);
}

TEST(CurvedHandLayoutGroupTest, PlacesItsChildItems) {
    CurvedHandLayoutGroup arc;
    arc.setMaxArcAngle(40);
    // Declared after arc, their parent, so they are destroyed first and detach themselves; the
    // other way round arc would delete items on the stack.
    QQuickItem left(&arc), middle(&arc), right(&arc);
    for (QQuickItem* child : {&left, &middle, &right}) child->setSize(QSizeF(20, 30));
    arc.Relayout();
    const double centreX = arc.ArcWidth() / 2;
    EXPECT_NEAR(middle.x() + 10, centreX, 1e-9);
    EXPECT_NEAR(middle.rotation(), 0, 1e-9);
    EXPECT_NEAR(left.x() + 10, centreX - 500 * std::sin(qDegreesToRadians(20.0)), 1e-9);
    // QML turns clockwise: the arc's counter-clockwise -20 degrees is +20.
    EXPECT_NEAR(left.rotation(), 20, 1e-9);
    // Placement height counts upwards, about 30 at the ends, so in Qt Quick the ends have the
    // smaller y.
    EXPECT_LT(left.y(), middle.y());
}

}  // namespace
}  // namespace hokm::client::testing
