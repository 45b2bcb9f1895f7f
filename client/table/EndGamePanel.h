#pragma once
// The end-of-game panel: whether the user's team won, the table's coin and
// trophy rewards and the four players. Offline it only shows the result;
// online it shows the players from their profiles (bots by their
// identities) and settles the game with the server: the settlement of the
// user's seat, the win counted in the profile and the menu told to show the
// reward arriving.

#include <QtQml/qqmlregistration.h>
#include <array>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class OnlineTableLink;

class EndGamePanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool win READ win NOTIFY winChanged)
    Q_PROPERTY(bool winVfx READ winVfx NOTIFY winVfxChanged)
    Q_PROPERTY(QString txtCoinValue READ txtCoinValue NOTIFY txtCoinValueChanged)
    Q_PROPERTY(QString txtCupValue READ txtCupValue NOTIFY txtCupValueChanged)
    Q_PROPERTY(int scoreWinner READ scoreWinner NOTIFY scoreWinnerChanged)
    Q_PROPERTY(int scoreLoser READ scoreLoser NOTIFY scoreLoserChanged)
    Q_PROPERTY(double myTeamY READ myTeamY NOTIFY myTeamYChanged)
    Q_PROPERTY(double oppTeamY READ oppTeamY NOTIFY oppTeamYChanged)
    Q_PROPERTY(double lineY READ lineY NOTIFY lineYChanged)
    Q_PROPERTY(double rewardsY READ rewardsY NOTIFY rewardsYChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(QList<int> levels READ levels NOTIFY levelsChanged)
    Q_PROPERTY(QList<int> avatars READ avatars NOTIFY avatarsChanged)
    Q_PROPERTY(bool addFriendTeammateBtn READ addFriendTeammateBtn NOTIFY addFriendBtnsChanged)
    Q_PROPERTY(bool addFriendOp1Btn READ addFriendOp1Btn NOTIFY addFriendBtnsChanged)
    Q_PROPERTY(bool addFriendOp2Btn READ addFriendOp2Btn NOTIFY addFriendBtnsChanged)

public:
    struct Player {
        QString name;
        int level = 1;
        int avatar = 0;
    };
    // Row positions in panel units, y up: the team rows and the divider from
    // the panel's centre, the rewards box from its top edge. A win leaves
    // room above for the win effect; a loss moves everything up.
    static constexpr double kWinMyTeamY = 100, kWinOppTeamY = -220, kWinLineY = -40, kWinRewardsY = -250;
    static constexpr double kLossMyTeamY = 180, kLossOppTeamY = -150, kLossLineY = 36, kLossRewardsY = -138;

    EndGamePanel(hokm::Scheduler& scheduler, std::function<void(bool win)> playWinLoseSfx,
                 std::function<void(const QString&)> designEvent, QObject* parent = nullptr);

    // The online game's controller; none offline.
    void SetOnlineLink(OnlineTableLink* link) { onlineManager_ = link; }

    bool shown() const { return shown_; }
    bool win() const { return win_; }
    bool lose() const { return shown_ && !win_; }
    bool winVfx() const { return winVfx_; }
    QString txtCoinValue() const { return txtCoinValue_; }
    QString txtCupValue() const { return txtCupValue_; }
    int scoreWinner() const { return scoreWinner_; }
    int scoreLoser() const { return scoreLoser_; }
    double myTeamY() const { return myTeamY_; }
    double oppTeamY() const { return oppTeamY_; }
    double lineY() const { return lineY_; }
    double rewardsY() const { return rewardsY_; }
    QStringList names() const { return names_; }
    QList<int> levels() const { return levels_; }
    QList<int> avatars() const { return avatars_; }
    // The other three players' ids as passed to Show.
    const QString& teammateId() const { return teammateId_; }
    const QString& opp1Id() const { return opp1Id_; }
    const QString& opp2Id() const { return opp2Id_; }
    // The friend-request buttons of the teammate and the two opponents:
    // after an online game, for people not yet asked and not friends.
    bool addFriendTeammateBtn() const { return addFriendBtns_[0]; }
    bool addFriendOp1Btn() const { return addFriendBtns_[1]; }
    bool addFriendOp2Btn() const { return addFriendBtns_[2]; }

    // Online: the rows are filled and the game settled (a win has been
    // settled and counted once this is true).
    bool settled() const { return settled_; }

    // The rows shown offline (user, teammate, first and second opponent).
    void SetPlayers(const Player& me, const Player& teammate, const Player& opp1, const Player& opp2);

    void Show(bool win, int scoreWinner, int scoreLoser, const QString& myID, const QString& teammateID,
              const QString& opp1ID, const QString& opp2ID);
    Q_INVOKABLE void OnReturnBtn();
    // 1 the teammate, 2 the first opponent, 3 the second opponent.
    Q_INVOKABLE void OnBTN_AddFriend(int id);
    void RefreshFriendBtns();

signals:
    void shownChanged();
    void winChanged();
    void winVfxChanged();
    void txtCoinValueChanged();
    void txtCupValueChanged();
    void scoreWinnerChanged();
    void scoreLoserChanged();
    void myTeamYChanged();
    void oppTeamYChanged();
    void lineYChanged();
    void rewardsYChanged();
    void namesChanged();
    void levelsChanged();
    void avatarsChanged();
    void addFriendBtnsChanged();
    void sceneRequested(const QString& scene);

private:
    void MoveRows(double myTeam, double oppTeam, double line, double rewards);
    void ShowWinEffect();
    void MoveRowsForLoss();
    void Finish(bool won);
    Task<> Settle(bool won, QStringList ids);
    Player RowOf(const QString& id) const;
    bool CanAskFriend(const QString& id) const;

    hokm::Scheduler& scheduler_;
    OnlineTableLink* onlineManager_ = nullptr;
    hokm::Lifetime lifetime_;
    bool settled_ = false;
    std::function<void(bool win)> playWinLoseSfx_;
    std::function<void(const QString& event)> designEvent_;
    bool shown_ = false;
    bool win_ = false;
    bool winVfx_ = false;
    QString txtCoinValue_;
    QString txtCupValue_;
    int scoreWinner_ = 0;
    int scoreLoser_ = 0;
    double myTeamY_ = kWinMyTeamY;
    double oppTeamY_ = kWinOppTeamY;
    double lineY_ = kWinLineY;
    double rewardsY_ = kWinRewardsY;
    QStringList names_{"", "", "", ""};
    QList<int> levels_{1, 1, 1, 1};
    QList<int> avatars_{0, 0, 0, 0};
    QString teammateId_;
    QString opp1Id_;
    QString opp2Id_;
    std::array<bool, 3> addFriendBtns_{};
};

}  // namespace hokm::client
