#pragma once
// The lobby of a custom table the player sits at: its terms, the four slots,
// the host's team changes and start, the number to copy, the table chat and
// leaving with confirmation. It follows the table's notifications until the
// table closes or its match starts (every seated player then joins after
// 300 ms per slot).

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

#include "client/tables/LobbySlot.h"
#include "client/tables/TablePanelServices.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

Q_MOC_INCLUDE("client/social/ChatPanel.h")

namespace hokm::client {

class ChatPanel;

class TableLobby : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the lobby is TableScreens.lobby")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString ID READ ID NOTIFY IDChanged)
    Q_PROPERTY(QString numTxt READ numTxt NOTIFY numTxtChanged)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY isOwnerChanged)
    Q_PROPERTY(int enterance READ enterance NOTIFY enteranceChanged)
    Q_PROPERTY(int reward READ reward NOTIFY rewardChanged)
    Q_PROPERTY(int lvl READ lvl NOTIFY lvlChanged)
    Q_PROPERTY(int rounds READ rounds NOTIFY roundsChanged)
    Q_PROPERTY(bool hasChat READ hasChat NOTIFY hasChatChanged)
    Q_PROPERTY(bool hasEmoji READ hasEmoji NOTIFY hasEmojiChanged)
    Q_PROPERTY(bool hasBor READ hasBor NOTIFY hasBorChanged)
    Q_PROPERTY(int cardDesign READ cardDesign NOTIFY cardDesignChanged)
    Q_PROPERTY(QList<hokm::client::LobbySlot> seats READ seats NOTIFY seatsChanged)
    Q_PROPERTY(bool startBtn READ startBtn NOTIFY startBtnChanged)
    Q_PROPERTY(bool changeTeamBtn1 READ changeTeamBtn1 NOTIFY changeTeamBtn1Changed)
    Q_PROPERTY(bool changeTeamBtn2 READ changeTeamBtn2 NOTIFY changeTeamBtn2Changed)
    Q_PROPERTY(bool exitPanel READ exitPanel NOTIFY exitPanelChanged)
    Q_PROPERTY(bool chatBtn READ chatBtn NOTIFY chatBtnChanged)
    Q_PROPERTY(hokm::client::ChatPanel* chatPanel READ chatPanel CONSTANT)

public:
    static constexpr int kSlots = 4;
    // Slots 0 and 2 play together. The first team-change button trades the
    // host's partner (slot 2) with slot 3; the second trades slots 1 and 3,
    // so the two reach every pairing.
    static constexpr int kChangeTeamSeat1 = 2;
    static constexpr int kChangeTeamSeat2 = 1;
    Q_PROPERTY(int changeTeamSeat1 READ changeTeamSeat1 CONSTANT)
    Q_PROPERTY(int changeTeamSeat2 READ changeTeamSeat2 CONSTANT)
    int changeTeamSeat1() const { return kChangeTeamSeat1; }
    int changeTeamSeat2() const { return kChangeTeamSeat2; }

    struct Hooks {
        std::function<void(const QString&)> copyToClipboard;  // none: the system clipboard
        std::function<void(const QString&)> showToast;
        std::function<void(const QStringList&)> tablePlayers;  // the players the match start shows
    };

    TableLobby(TablePanelServices services, Hooks hooks, QObject* parent = nullptr);
    ~TableLobby() override;

    void Open(const TableData& table);
    void TableUpdated(const TableData& table);
    void TableClosed(const QString& reason);
    // Asks the server to swap seat seatA with seat 3.
    Q_INVOKABLE void OnBTN_ChangeTeam(int seatA);
    Q_INVOKABLE void OnBTN_Start();
    Q_INVOKABLE void OnBTN_Exit();
    Q_INVOKABLE void OnBTN_Exit_Cancel();
    Q_INVOKABLE void OnBTN_Exit_Confirm();
    Q_INVOKABLE void OnBTN_CopyNum();
    Task<> ChangeTeam(int seatA);
    Task<> Start();
    Task<> ExitConfirmed();
    // The app quits while the player sits here: the table is left without waiting.
    void LeaveOnQuit();

    bool shown() const { return shown_; }
    QString ID() const { return QString::fromStdString(table_.table_id); }
    QString numTxt() const { return QString::fromStdString(table_.Number()); }
    bool isOwner() const { return isOwner_; }
    int enterance() const { return table_.entrance_price; }
    int reward() const { return table_.reward; }
    int lvl() const { return table_.lvl; }
    int rounds() const { return table_.round_count; }
    bool hasChat() const { return table_.hasChat(); }
    bool hasEmoji() const { return table_.hasEmoji(); }
    bool hasBor() const { return table_.hasBor(); }
    int cardDesign() const { return table_.max_players; }
    const QList<LobbySlot>& seats() const { return seats_; }
    bool startBtn() const { return startBtn_; }
    bool changeTeamBtn1() const { return changeTeamBtn1_; }
    bool changeTeamBtn2() const { return changeTeamBtn2_; }
    bool exitPanel() const { return exitPanel_; }
    bool chatBtn() const { return chatBtn_; }
    ChatPanel* chatPanel() const { return chatPanel_; }
    const std::vector<PlayerInfo>& currentPlayers() const { return currentPlayers_; }

signals:
    void shownChanged();
    void IDChanged();
    void numTxtChanged();
    void isOwnerChanged();
    void enteranceChanged();
    void rewardChanged();
    void lvlChanged();
    void roundsChanged();
    void hasChatChanged();
    void hasEmojiChanged();
    void hasBorChanged();
    void cardDesignChanged();
    void seatsChanged();
    void startBtnChanged();
    void changeTeamBtn1Changed();
    void changeTeamBtn2Changed();
    void exitPanelChanged();
    void chatBtnChanged();

private:
    void SetShown(bool shown);
    void MarkOwnSlot();
    void ShowTeamButtons();
    Task<> FillSlots(std::vector<PlayerInfo> players, bool withLoading);
    void SetFlag(bool& field, bool value, void (TableLobby::*changed)());

    TablePanelServices services_;
    Hooks hooks_;
    ChatPanel* chatPanel_;
    TableData table_;
    std::vector<PlayerInfo> currentPlayers_;
    bool shown_ = false;
    bool isOwner_ = false;
    QList<LobbySlot> seats_;
    bool startBtn_ = false;
    bool changeTeamBtn1_ = false;
    bool changeTeamBtn2_ = false;
    bool exitPanel_ = false;
    bool chatBtn_ = false;
    hokm::Lifetime fills_;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
