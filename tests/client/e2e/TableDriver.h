#pragma once
// Plays the user's seat of an offline game through the window, the way a
// user does: clicks a hokm button, drags a card above the play line.

#include <QList>
#include <QPointF>
#include <QString>

class QQuickItem;
class QQuickWindow;

namespace hokm {
class GameManager;
}

#include "client/shell/AppOptions.h"

namespace hokm::client {

class AppBootstrap;

// An offline run on the manual clock without sound: straight onto the table.
inline AppOptions OfflineTestOptions() {
    AppOptions options;
    options.offline = true;
    options.manualClock = true;
    options.sound = false;
    return options;
}
class CardView;
class UIManager;

class TableDriver {
public:
    explicit TableDriver(AppBootstrap& app);

    // The table screen's controller once the scene is up, else null.
    UIManager* ui() const;
    GameManager* game() const;

    void Advance(double seconds);
    // One step: answers the hokm panel or the user's turn, else lets time pass.
    // False once the end panel shows.
    bool Step();

    // Drags the card from its place to `liftTable` table units higher and lets go.
    void Drag(CardView* card, double liftTable);
    bool ClickItem(const QString& objectName);
    QQuickItem* FindItem(const QString& objectName) const;
    QString TextOf(const QString& objectName) const;

    int hokmChoices = 0;
    int cardsPlayed = 0;
    int refusedDrags = 0;
    QString failure;

private:
    QList<QQuickItem*> Items() const;
    QQuickItem* ItemOfCard(const CardView* card) const;
    CardView* CardToPlay(bool playable) const;
    void PlayUsersTurn();

    AppBootstrap& app_;
    QQuickWindow* window_;
};

}  // namespace hokm::client
