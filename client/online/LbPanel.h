#pragma once
// The leaderboard page of the main menu: four tabs ("Day", "Week",
// "Month", "VIP"), the top three in their fixed rows, rank 4 on in the
// list, the player's own row, and the time left in the board's period.
// "Day", "Week" and "Month" are read once while the menu is open; "VIP"
// at every showing.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/platform/GameServerTypes.h"
#include "client/shell/MenuPanels.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

Q_MOC_INCLUDE("client/platform/ObjectListModel.h")
Q_MOC_INCLUDE("client/online/LbItem.h")

namespace hokm::client {

class HokmClient;
class LbItem;
class ObjectListModel;
class SoundManager;

class LbPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the menu's leaderboard page is Menu.lbPanel")
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QString lb READ lb NOTIFY currentTabChanged)
    Q_PROPERTY(hokm::client::ObjectListModel* listParent READ listParent CONSTANT)
    Q_PROPERTY(hokm::client::LbItem* first READ first CONSTANT)
    Q_PROPERTY(hokm::client::LbItem* second READ second CONSTANT)
    Q_PROPERTY(hokm::client::LbItem* third READ third CONSTANT)
    Q_PROPERTY(hokm::client::LbItem* myItem READ myItem CONSTANT)
    Q_PROPERTY(QString timerTxt READ timerTxt NOTIFY timerTxtChanged)
    Q_PROPERTY(bool timerShown READ timerShown NOTIFY timerShownChanged)
    Q_PROPERTY(bool inited READ inited NOTIFY initedChanged)

public:
    static constexpr int kRecordCount = 50;
    static constexpr std::array<const char*, 4> kBoards = {"Day", "Week", "Month", "VIP"};
    static constexpr int kMonthTab = 2;

    struct Services {
        hokm::Scheduler* scheduler = nullptr;
        HokmClient* client = nullptr;
        SoundManager* sound = nullptr;
        MenuPanels panels;
        std::function<void(const ApiUser&)> showProfile;
    };

    explicit LbPanel(Services services, QObject* parent = nullptr);
    ~LbPanel() override;

    // The first opening shows "Month".
    void Setup();
    Q_INVOKABLE void OnBTN_SelectTab(int id);
    // Shows the board of lb.
    Task<> GetLB();
    // The time left from the server's clock to expireTime (yyyy-MM-ddTHH:mm:ssZ).
    void SetTimerText(const std::string& expireTime);

    int currentTab() const { return currentTab_; }
    QString lb() const { return QString::fromLatin1(kBoards[static_cast<std::size_t>(currentTab_)]); }
    ObjectListModel* listParent() const { return listParent_; }
    LbItem* first() const { return items_[0]; }
    LbItem* second() const { return items_[1]; }
    LbItem* third() const { return items_[2]; }
    LbItem* myItem() const { return myItem_; }
    QString timerTxt() const { return timerTxt_; }
    bool timerShown() const { return timerShown_; }
    bool inited() const { return inited_; }
    // The boards read while the menu is open.
    bool Kept(const std::string& board) const { return kept_.count(board) > 0; }

signals:
    void currentTabChanged();
    void timerTxtChanged();
    void timerShownChanged();
    void initedChanged();

private:
    void SelectTab(int id);
    void ShowPlayer(const QString& id);
    void Fill(const LeaderboardRecordList& list);
    void SetTimerShown(bool shown);

    Services services_;
    ObjectListModel* listParent_;
    std::array<LbItem*, 3> items_;
    LbItem* myItem_;
    int currentTab_ = 0;
    bool inited_ = false;
    QString timerTxt_;
    bool timerShown_ = false;
    // cashDay, cashWeek, cashMonth.
    std::map<std::string, LeaderboardRecordList> kept_;
    hokm::Lifetime showing_;
};

}  // namespace hokm::client
