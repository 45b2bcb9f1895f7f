#pragma once
// The matchmaking screen of the main menu: the search at the chosen stake
// with its seconds and close button, the four players found (computer
// players by their identities), the entry fee charged through the wallet
// and the 3-2-1 countdown into the online table. A custom table's match
// starts here too (the players of the table, then the countdown).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class HokmClient;

class MatchmakingPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool searchAnims READ searchAnims NOTIFY searchAnimsChanged)
    Q_PROPERTY(QString matchmakingTxt READ matchmakingTxt NOTIFY matchmakingTxtChanged)
    Q_PROPERTY(QString coinTxt READ coinTxt NOTIFY coinTxtChanged)
    Q_PROPERTY(QString timerTxt READ timerTxt NOTIFY timerTxtChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(QList<int> avatars READ avatars NOTIFY avatarsChanged)
    Q_PROPERTY(QList<bool> avatarsEnabled READ avatarsEnabled NOTIFY avatarsEnabledChanged)
    Q_PROPERTY(bool closeBtn READ closeBtn NOTIFY closeBtnChanged)
    Q_PROPERTY(bool countingDown READ countingDown NOTIFY countingDownChanged)

public:
    static constexpr int kFailSecond = 31;
    static constexpr int kMaxStartDelayMs = 999;
    static constexpr int kCountdownSeconds = 3;

    struct Services {
        hokm::Scheduler* scheduler = nullptr;
        HokmClient* client = nullptr;
        std::function<void()> playStartGameSfx;
        std::function<void(const QString&)> loadScene;
        std::function<void(const std::string&)> designEvent;
    };

    // From QML: the app's services.
    explicit MatchmakingPanel(QObject* parent = nullptr);
    MatchmakingPanel(Services services, QObject* parent = nullptr);
    ~MatchmakingPanel() override;

    // The stake selector has set the game's settings (Init.table = row + 1)
    // and checked the entry fee: shows the screen and starts the search.
    Q_INVOKABLE void StartMatchmaking();
    Q_INVOKABLE void OnBTN_Close();
    void OnSuccess();
    void OnFail();
    // A custom table's match was joined: its players, then the countdown.
    void ShowForTableStart();
    // The custom table's players in the lobby's order (user ids).
    void SetTablePlayers(const QStringList& ids) { tablePlayers_ = ids; }

    bool shown() const { return shown_; }
    bool searchAnims() const { return searchAnims_; }
    QString matchmakingTxt() const { return matchmakingTxt_; }
    QString coinTxt() const { return coinTxt_; }
    QString timerTxt() const { return timerTxt_; }
    QStringList names() const { return names_; }
    QList<int> avatars() const { return avatars_; }
    QList<bool> avatarsEnabled() const { return avatarsEnabled_; }
    bool closeBtn() const { return closeBtn_; }
    bool countingDown() const { return countingDown_; }
    int remainTime() const { return remainTime_; }

signals:
    void shownChanged();
    void searchAnimsChanged();
    void matchmakingTxtChanged();
    void coinTxtChanged();
    void timerTxtChanged();
    void namesChanged();
    void avatarsChanged();
    void avatarsEnabledChanged();
    void closeBtnChanged();
    void countingDownChanged();
    // A text for the menu's message panel.
    void menuMessage(const QString& message);

private:
    Task<> StartSearch();
    Task<> RunSearch();
    Task<> SearchTimer();
    Task<> ShowPlayersFound();
    Task<> ShowTablePlayers();
    Task<> StartCountdown();
    void StopTimers();
    void SetShown(bool shown);
    void SetSearchAnims(bool on);
    void SetStatus(const QString& text);
    void SetTimerTxt(const QString& text);
    void SetCloseBtn(bool shown);
    void SetSlot(int slot, const QString& name, int avatar, bool enabled);
    void ShowOwnSlot();
    void EmitSlots();

    Services services_;
    hokm::Lifetime lifetime_;  // the screen's steps
    hokm::Lifetime timers_;    // the search timer and the countdown
    bool shown_ = false;
    bool searchAnims_ = false;
    QString matchmakingTxt_;
    QString coinTxt_;
    QString timerTxt_;
    QStringList names_{"", "", "", ""};
    QList<int> avatars_{0, 0, 0, 0};
    QList<bool> avatarsEnabled_{false, false, false, false};
    bool closeBtn_ = false;
    bool countingDown_ = false;
    int remainTime_ = 0;
    QStringList tablePlayers_;
};

}  // namespace hokm::client
