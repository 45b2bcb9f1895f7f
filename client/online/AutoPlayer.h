#pragma once
// Plays the user's seat with the computer players' strategy (--autoplay),
// the way a person would: it presses the hokm the strategy names when the
// hakem's panel opens, and when it is the user's turn it drags the card the
// strategy picks out of the hand and lets go above the play line, through
// the card's own drag. After an online game it returns to the menu, which
// starts the next search, so a run can play for hours.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "platform/Lifetime.h"
#include "platform/Task.h"
#include "rules/Card.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class CardView;
class OnlineManager;
class UIManager;

class AutoPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("client/online/OnlineManager.h")
    Q_MOC_INCLUDE("client/table/UIManager.h")
    Q_PROPERTY(hokm::client::UIManager* uiManager READ uiManager WRITE setUiManager NOTIFY uiManagerChanged)
    Q_PROPERTY(hokm::client::OnlineManager* onlineManager READ onlineManager WRITE setOnlineManager NOTIFY
                   onlineManagerChanged)

public:
    // A person's pace: a moment to look before choosing, and a drag that
    // takes a few frames.
    static constexpr double kThinkSeconds = 0.8;
    static constexpr int kDragFrames = 8;
    static constexpr double kEndPanelSeconds = 4;

    // From QML: active when the app runs with --autoplay.
    explicit AutoPlayer(QObject* parent = nullptr);
    AutoPlayer(hokm::Scheduler& scheduler, bool active, QObject* parent = nullptr);

    UIManager* uiManager() const { return ui_; }
    void setUiManager(UIManager* ui);
    OnlineManager* onlineManager() const { return online_; }
    void setOnlineManager(OnlineManager* online);

    int cardsPlayed() const { return cardsPlayed_; }
    int hokmsChosen() const { return hokmsChosen_; }

    // The card the strategy plays now (the hand's card object), or none.
    CardView* ChooseCard() const;
    // Drags the card from the hand to above the play line and lets go.
    Task<> Drag(QPointer<CardView> card);

signals:
    void uiManagerChanged();
    void onlineManagerChanged();

private:
    void Frame();
    bool Online() const;
    bool UsersTurn() const;
    Task<> ChooseHokm();
    Task<> PlayTurn();
    Task<> LeaveEndPanel();

    hokm::Scheduler& scheduler_;
    bool active_;
    QPointer<UIManager> ui_;
    QPointer<OnlineManager> online_;
    hokm::Lifetime lifetime_;
    bool busy_ = false;
    bool leaving_ = false;
    int cardsPlayed_ = 0;
    int hokmsChosen_ = 0;
};

}  // namespace hokm::client
