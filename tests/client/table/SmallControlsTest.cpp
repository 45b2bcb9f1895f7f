#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "TableFixture.h"
#include "client/tables/TableCard.h"

namespace hokm::client::testing {
namespace {

class SmallControlsTest : public TableFixture {
protected:
    SmallControlsTest() { engine.addImportPath("qrc:/qt/qml"); }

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

    QQmlEngine engine;
};

TEST_F(SmallControlsTest, ButtonToggleFadesItsPictureAndTogglingTwiceRestoresIt) {
    auto toggle = Make("ButtonToggle { initActive: true; Rectangle { objectName: \"picture\"; opacity: 0 } }");
    ASSERT_TRUE(toggle);
    Advance(0.31);
    EXPECT_TRUE(toggle->property("isActive").toBool());
    EXPECT_DOUBLE_EQ(OpacityOf(toggle.get(), "picture"), 1);

    QMetaObject::invokeMethod(toggle.get(), "toggle");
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
    Advance(9.9);
    EXPECT_TRUE(menu->isVisible());
    Advance(0.2);
    EXPECT_FALSE(menu->isVisible());

    QMetaObject::invokeMethod(popup, "btnOpen");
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
    for (const bool rightToLeft : {false, true}) {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport Hokm\nItem { property alias row: r; LayoutMirroring.enabled: ") +
                              (rightToLeft ? "true" : "false") +
                              "; LayoutMirroring.childrenInherit: true; width: 980; height: 250;"
                              " TableCardRow { id: r; card: parent.card } property tableCard card }",
                          QUrl("qrc:/qt/qml/Hokm/test.qml"));
        std::unique_ptr<QObject> root(component.createWithInitialProperties({{"card", QVariant::fromValue(card)}}));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        auto* row = root->property("row").value<QQuickItem*>();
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
        for (const QRectF& part : {avatar, join, name, terms})
            EXPECT_TRUE(whole.contains(part)) << rightToLeft << " " << part.width() << "x" << part.height();
        EXPECT_FALSE(avatar.intersects(join)) << rightToLeft;
        EXPECT_FALSE(avatar.intersects(name)) << rightToLeft;
        EXPECT_FALSE(terms.intersects(owner) || terms.intersects(join)) << rightToLeft;
        // The host leads from the side the language reads from.
        EXPECT_EQ(avatar.center().x() > whole.center().x(), rightToLeft);
    }
}

}  // namespace
}  // namespace hokm::client::testing
