/*
 * Loads small QML controls from inline source and checks their behaviour: fading and timed closing
 * on the fixture's clock, then the layout of a table row and of the crowns at the four seats. The
 * QML text is turned into an object by a QQmlComponent, and its parts are looked up afterwards by
 * objectName. The layout tests map item rectangles into one common coordinate system and test them
 * for containment and overlap. Sizes are fixed in the QML, so these checks do not depend on a
 * window.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <functional>
#include <memory>

#include "TableFixture.h"
#include "client/tables/TableCard.h"

namespace hokm::client::testing {
namespace {

class SmallControlsTest : public TableFixture {
protected:
    SmallControlsTest() { engine.addImportPath("qrc:/qt/qml"); }

    // Returns null after recording a failure if the QML cannot be created, so callers assert on
    // the result before using it. The URL is only the base for resolving names inside the text;
    // the source itself comes from the argument.
    std::unique_ptr<QObject> Make(const QByteArray& qml) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Hokm\n" + qml, QUrl("qrc:/qt/qml/Hokm/test.qml"));
        std::unique_ptr<QObject> made(component.create());
        EXPECT_TRUE(made) << component.errorString().toStdString();
        return made;
    }
    static double OpacityOf(QObject* root, const char* child) {
        return root->findChild<QQuickItem*>(child)->opacity();
    }

    // Tests keep what they create in locals, which go before this member does, so no QML object
    // outlives its engine.
    QQmlEngine engine;
};

TEST_F(SmallControlsTest, ButtonToggleFadesItsPictureAndTogglingTwiceRestoresIt) {
    auto toggle = Make("ButtonToggle { initActive: true; Rectangle { objectName: \"picture\"; opacity: 0 } }");
    ASSERT_TRUE(toggle);
    Advance(0.31);
    EXPECT_TRUE(toggle->property("isActive").toBool());
    EXPECT_DOUBLE_EQ(OpacityOf(toggle.get(), "picture"), 1);

    QMetaObject::invokeMethod(toggle.get(), "toggle");
    // Partway through the fade: the state has flipped already but the picture is still visible;
    // 0.15 + 0.16 = 0.31 seconds completes it.
    Advance(0.15);
    EXPECT_FALSE(toggle->property("isActive").toBool());
    EXPECT_GT(OpacityOf(toggle.get(), "picture"), 0);
    Advance(0.16);
    EXPECT_DOUBLE_EQ(OpacityOf(toggle.get(), "picture"), 0);

    QMetaObject::invokeMethod(toggle.get(), "toggle");
    Advance(0.31);
    EXPECT_TRUE(toggle->property("isActive").toBool());
    EXPECT_DOUBLE_EQ(OpacityOf(toggle.get(), "picture"), 1);
}

TEST_F(SmallControlsTest, HokmPlaceClosesItselfAfterTenSecondsUnlessClosedFirst) {
    auto place = Make("Item { property alias place: p; HokmPlace { id: p; menu: m } "
                      "Rectangle { id: m; objectName: \"menu\"; visible: false } }");
    ASSERT_TRUE(place);
    QObject* popup = place->property("place").value<QObject*>();
    QQuickItem* menu = place->findChild<QQuickItem*>("menu");
    QMetaObject::invokeMethod(popup, "btnOpen");
    EXPECT_TRUE(menu->isVisible());
    // 9.9 is still inside the ten seconds, and 0.2 more makes 10.1.
    Advance(9.9);
    EXPECT_TRUE(menu->isVisible());
    Advance(0.2);
    EXPECT_FALSE(menu->isVisible());

    QMetaObject::invokeMethod(popup, "btnOpen");
    // Closing at 4 seconds must cancel the pending close: left running, it would fire 6 seconds
    // after the reopening, inside the 9 checked below.
    Advance(4);
    QMetaObject::invokeMethod(popup, "btnClose");
    EXPECT_FALSE(menu->isVisible());
    QMetaObject::invokeMethod(popup, "btnOpen");
    Advance(9);  // the cancelled close does not cut the new ten seconds short
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(SmallControlsTest, TableCardRowKeepsItsPartsApartInEitherDirection) {
    TableCard card;
    card.numTxt = "979236";
    card.joined = 1;
    card.ownerName = "Host";
    card.hasChat = true;
    card.hasEmoji = true;
    card.hasBor = true;
    for (const bool rightToLeft : {false, true}) {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport Hokm\nItem { property alias row: r; LayoutMirroring.enabled: ") +
                              (rightToLeft ? "true" : "false") +
                              "; LayoutMirroring.childrenInherit: true; width: 980; height: 250;"
                              " TableCardRow { id: r; card: parent.card } property tableCard card }",
                          QUrl("qrc:/qt/qml/Hokm/test.qml"));
        // The card is set while the root is being created, so the row's binding to parent.card
        // finds it from the start.
        std::unique_ptr<QObject> root(component.createWithInitialProperties({{"card", QVariant::fromValue(card)}}));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        auto* row = root->property("row").value<QQuickItem*>();
        // Rectangles are in the row's coordinates. A part that is not found gives a null
        // rectangle, which contains() rejects, so a missing avatar, join, owner or terms part
        // fails the first checks below.
        const auto rectOf = [row](const char* name) {
            const QQuickItem* item = row->findChild<QQuickItem*>(name);
            return item ? QRectF(item->mapToItem(row, QPointF(0, 0)), item->size()) : QRectF();
        };
        const QRectF whole(0, 0, row->width(), row->height());
        const QRectF avatar = rectOf("cardOwnerAvatar");
        const QRectF join = rectOf("cardJoin");
        const QRectF name = rectOf("cardOwnerNameTxt");
        const QRectF owner = rectOf("cardOwner");
        const QRectF terms = rectOf("cardTerms");
        for (const QRectF& part : {avatar, join, owner, terms})
            EXPECT_TRUE(whole.contains(part)) << rightToLeft << " " << part.width() << "x" << part.height();
        EXPECT_FALSE(avatar.intersects(join)) << rightToLeft;
        EXPECT_FALSE(avatar.intersects(name)) << rightToLeft;
        EXPECT_FALSE(terms.intersects(owner) || terms.intersects(join)) << rightToLeft;
        // The host leads from the side the language reads from, and the
        // lines under the name start on that side too, whatever their script.
        EXPECT_EQ(avatar.center().x() > whole.center().x(), rightToLeft);
        const int start = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        for (const char* line : {"cardOwnerNameTxt", "cardOwnerLvlTxt"})
            EXPECT_EQ(row->findChild<QQuickItem*>(line)->property("effectiveHorizontalAlignment").toInt(), start)
                << rightToLeft << " " << line;
        const QRectF numberLine = rectOf("cardNumLine");
        const QRectF number = rectOf("cardNumTxt");
        const QRectF options = rectOf("cardOptions");
        EXPECT_TRUE(whole.contains(numberLine) && !numberLine.intersects(terms)) << rightToLeft;
        // The number starts flush with the owner block: left edges meet when reading left to
        // right, right edges when mirrored. The options then follow on the far side of the number.
        EXPECT_DOUBLE_EQ(rightToLeft ? number.right() : number.left(), rightToLeft ? owner.right() : owner.left())
            << rightToLeft;
        EXPECT_TRUE(rightToLeft ? options.right() < number.left() : options.left() > number.right()) << rightToLeft;
    }
}


// The crown, the friend button, the level and VIP badges, the gift button and
// the trick piles: each seat's crown stays clear of all of them, shown or not.
TEST_F(SmallControlsTest, HakemCrownKeepsClearOfThePanelsButtonsAndBadgesAtEverySeat) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Hokm\n"
                      "Item { id: table; required property UIManager ui; width: 1080; height: 1920\n"
                      " Repeater { model: table.ui.players.huds\n"
                      "  PlayerHudView { required property int index; required property PlayerHud modelData;"
                      "   hud: modelData; objectName: \"playerHud\" + index } }\n"
                      " TrickPileView { pile: table.ui.tableCards.winCardsParent1 }\n"
                      " TrickPileView { pile: table.ui.tableCards.winCardsParent2 }\n"
                      " QuickChatLayer { ui: table.ui } }",
                      QUrl("qrc:/qt/qml/Hokm/test.qml"));
    // ui is a required property, so it has to be given at creation; without it the component
    // yields no object.
    std::unique_ptr<QObject> made(component.createWithInitialProperties({{"ui", QVariant::fromValue(&ui)}}));
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto* root = qobject_cast<QQuickItem*>(made.get());
    const auto rectOf = [root](const QQuickItem* item) {
        return item ? QRectF(item->mapToItem(root, QPointF(0, 0)), item->size()) : QRectF();
    };
    // Repeaters' items hang only in the item tree.
    const std::function<void(QQuickItem*, const QString&, QList<QQuickItem*>&)> collect =
        [&collect](QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
            // The item itself counts as well as everything below it, so a search may start at the
            // match.
            if (item->objectName() == name) found << item;
            for (QQuickItem* below : item->childItems()) collect(below, name, found);
        };
    const auto child = [&collect](QQuickItem* parent, const QString& name) {
        QList<QQuickItem*> found;
        collect(parent, name, found);
        // Exactly one match is expected. With none the result is null, which rectOf turns into an
        // empty rectangle that overlaps nothing, so this count is what reports a missing item.
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    };
    QList<QQuickItem*> pileSlots;
    collect(root, "pileSlot", pileSlots);
    QList<QRectF> piles;
    for (const QQuickItem* slot : pileSlots) piles << rectOf(slot);
    // Without this check an empty list would let the pile loop below pass without comparing
    // anything.
    ASSERT_EQ(piles.size(), 14);

    for (int seat = 0; seat < 4; ++seat) {
        QQuickItem* panel = child(root, QStringLiteral("playerHud%1").arg(seat));
        ASSERT_TRUE(panel);
        const QRectF crown = rectOf(child(panel, "crown"));
        EXPECT_TRUE(QRectF(0, 0, 1080, 1920).contains(crown)) << seat;
        // Badge names repeat in each panel, so they are looked up below this seat's panel only.
        for (const char* badge : {"levelBadge", "vipBadge"})
            EXPECT_FALSE(crown.intersects(rectOf(child(panel, badge)))) << seat << " " << badge;
        if (seat > 0) {
            EXPECT_FALSE(crown.intersects(rectOf(child(panel, panel->objectName() + "FriendButton")))) << seat;
            EXPECT_FALSE(crown.intersects(rectOf(child(root, QStringLiteral("giftButton%1").arg(seat))))) << seat;
        }
        for (const QRectF& pile : piles) EXPECT_FALSE(crown.intersects(pile)) << seat;
        for (int other = 0; other < 4; ++other) {
            // The crown hangs below its own panel, so only the other three panels are tested as
            // whole rectangles.
            if (other == seat) continue;
            EXPECT_FALSE(crown.intersects(rectOf(child(root, QStringLiteral("playerHud%1").arg(other)))))
                << seat << " over " << other;
        }
    }
}

}  // namespace
}  // namespace hokm::client::testing
