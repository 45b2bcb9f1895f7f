/*
 * Plays the user's seat by sending mouse events to the window and moving the app's clock by hand.
 * A caller repeats Step(), which looks up the table and the game afresh in the visual tree, then
 * answers an open hokm panel, plays a card or lets time pass. Clicks and drags aim at the items
 * the scene draws, found by object name or by the card they hold. Problems are written to failure;
 * a step that merely waits returns true whatever failure holds, so a loop has to look at both.
 */
#include "TableDriver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "client/platform/AppServices.h"
#include "client/platform/FrameDriver.h"
#include "client/shell/AppBootstrap.h"
#include "client/table/CardArranger.h"
#include "client/table/CardContainer.h"
#include "client/table/CardView.h"
#include "client/table/EndGamePanel.h"
#include "client/table/TableCards.h"
#include "client/table/TablePanels.h"
#include "client/table/UIManager.h"
#include "rules/GameManager.h"

namespace hokm::client {

TableDriver::TableDriver(AppBootstrap& app) : app_(app), window_(app.window()) {
    // The first synthetic press on a window no pointer has entered yet is
    // lost; a real pointer always moves in first.
    if (window_) QTest::mouseMove(window_, QPoint(2, 2));
}

namespace {

// Items of the visual tree; a Loader's scene is not a QObject child of it.
void CollectItems(QQuickItem* item, QList<QQuickItem*>& out) {
    // A parent is listed before its children, so a search by name or card meets the outermost
    // match first.
    out.append(item);
    for (QQuickItem* child : item->childItems()) CollectItems(child, out);
}

}  // namespace

// The tree is walked again at each call, so a change of scene leaves no stale pointers here.
// Without a window the list is empty.
QList<QQuickItem*> TableDriver::Items() const {
    QList<QQuickItem*> items;
    if (window_) CollectItems(window_->contentItem(), items);
    return items;
}

QQuickItem* TableDriver::FindItem(const QString& objectName) const {
    for (QQuickItem* item : Items()) {
        if (item->objectName() == objectName) return item;
    }
    return nullptr;
}

UIManager* TableDriver::ui() const {
    QQuickItem* screen = FindItem("gameOnline");
    return screen ? qobject_cast<UIManager*>(screen->property("uiManager").value<QObject*>()) : nullptr;
}

GameManager* TableDriver::game() const {
    UIManager* table = ui();
    return table ? table->gameManager() : nullptr;
}

QString TableDriver::TextOf(const QString& objectName) const {
    QQuickItem* item = FindItem(objectName);
    // A missing item and an item without text both give an empty string.
    return item ? item->property("text").toString() : QString();
}

void TableDriver::Advance(double seconds) { app_.services().frameDriver().Advance(seconds); }

bool TableDriver::ClickItem(const QString& objectName) {
    QQuickItem* item = FindItem(objectName);
    if (!item || !item->isVisible()) return false;
    // The scene's coordinates are the window's, which is what QTest expects. The returned true
    // says that a click was sent, not that the item took it.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

QQuickItem* TableDriver::ItemOfCard(const CardView* card) const {
    for (QQuickItem* item : Items()) {
        // An item without a card property yields null here, so the card looked for must not be
        // null, or the first such item would match.
        if (item->property("card").value<QObject*>() == card) return item;
    }
    return nullptr;
}

void TableDriver::Drag(CardView* card, double liftTable) {
    QQuickItem* item = ItemOfCard(card);
    if (!item) {
        failure = "no item draws the card " + card->spriteName();
        return;
    }
    const double scale = ui()->tableCards()->canvasScale();
    // The next card of the fan covers this one's right part: take it by its left edge.
    const QPoint from = item->mapToScene(QPointF(item->width() * 0.18, item->height() * 0.6)).toPoint();
    // Window y grows downwards, so lifting subtracts. Adding 0.5 rounds to the nearest pixel: 125
    // table units at scale 0.5 give 62.5, which becomes 63.
    const QPoint to = from - QPoint(0, int(liftTable * scale + 0.5));
    QTest::mousePress(window_, Qt::LeftButton, Qt::NoModifier, from);
    // The stop halfway makes this a movement in two steps instead of one jump from press to
    // release.
    QTest::mouseMove(window_, (from + to) / 2);
    QTest::mouseMove(window_, to);
    QTest::mouseRelease(window_, Qt::LeftButton, Qt::NoModifier, to);
}

// Takes the first card of the hand whose CanPlay() answer equals the argument. Null for false
// means that the whole hand may be played. The table and the game must exist.
CardView* TableDriver::CardToPlay(bool playable) const {
    const Player& user = game()->players[0];
    for (CardView* card : ui()->tableCards()->playerHandArea().cards()) {
        if (game()->CanPlay(card->cardData(), user) == playable) return card;
    }
    return nullptr;
}

void TableDriver::PlayUsersTurn() {
    UIManager& table = *ui();
    const int before = table.tableCards()->playerHandArea().count();
    // Once per game: an unplayable card dragged out slides back.
    if (refusedDrags == 0) {
        if (CardView* wrong = CardToPlay(false)) {
            // Table y grows upwards, so the lift is the target less the card's place: with the
            // line at 300 and the card at 100 it is 320, which ends 120 above the line.
            Drag(wrong, table.tableCards()->PlayLineY() + 120 - wrong->y());
            Advance(0.3);
            // Counted only when there was a card to refuse; a hand without one leaves the try to a
            // later turn. The turn is still the user's after this, so a following step plays a
            // proper card.
            ++refusedDrags;
            if (table.tableCards()->playerHandArea().count() != before) failure = "an unplayable card left the hand";
            return;
        }
    }
    CardView* card = CardToPlay(true);
    if (!card) {
        failure = "the user has no card to play";
        return;
    }
    Drag(card, table.tableCards()->PlayLineY() + 120 - card->y());
    // Checked with no time let pass, so the card has to leave the hand on the release itself.
    if (table.tableCards()->playerHandArea().count() != before - 1) {
        failure = "the dragged card was not played";
        return;
    }
    ++cardsPlayed;
}

bool TableDriver::Step() {
    UIManager* table = ui();
    if (!table || !game()) {
        Advance(0.1);
        return true;
    }
    if (table->endGamePanel()->shown()) return false;
    if (table->panels()->hokmSelectionPanel()) {
        static const char* kButtons[] = {"hokmButton_Clubs", "hokmButton_Diamonds", "hokmButton_Spades",
                                         "hokmButton_Hearts"};
        Advance(0.1);  // the panel is drawn before a user can reach it
        // The suits take turns by the count of choices: the first is Clubs, the fourth Hearts, the
        // fifth Clubs again.
        if (!ClickItem(kButtons[hokmChoices % 4])) failure = "no hokm button to click";
        ++hokmChoices;
        if (table->panels()->hokmSelectionPanel()) failure = "the hokm panel stayed open after a click on a suit";
        return failure.isEmpty();
    }
    GameManager& gm = *game();
    // An arranger that is absent or still enabled puts the drag off: the step falls through to the
    // wait below and a later one asks again.
    if (gm.currentState == GameState::Playing && gm.CurrentPlayerIndex() == 0 && table->panels()->yourTurnPanel() &&
        table->tableCards()->playerHandArea().arranger() && !table->tableCards()->playerHandArea().arranger()->enabled()) {
        PlayUsersTurn();
        return failure.isEmpty();
    }
    Advance(0.25);
    return true;
}

}  // namespace hokm::client
