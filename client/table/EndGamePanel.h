#pragma once
// The end-of-game panel: whether the user's team won, the table's coin and
// trophy rewards and the four players. Offline it only shows the result;
// the online settlement belongs to the online controller's issue.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <functional>

namespace hokm::client {

class EndGamePanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool win READ win NOTIFY shownChanged)
    Q_PROPERTY(bool bgwin READ win NOTIFY shownChanged)
    Q_PROPERTY(bool bgLose READ lose NOTIFY shownChanged)
    Q_PROPERTY(bool winVfx READ winVfx NOTIFY shownChanged)
    Q_PROPERTY(QString animation READ animation NOTIFY shownChanged)
    Q_PROPERTY(QString txtCoinValue READ txtCoinValue NOTIFY shownChanged)
    Q_PROPERTY(QString txtCupValue READ txtCupValue NOTIFY shownChanged)
    Q_PROPERTY(int scoreWinner READ scoreWinner NOTIFY shownChanged)
    Q_PROPERTY(int scoreLoser READ scoreLoser NOTIFY shownChanged)
    Q_PROPERTY(double myTeamY READ myTeamY NOTIFY rowsChanged)
    Q_PROPERTY(double oppTeamY READ oppTeamY NOTIFY rowsChanged)
    Q_PROPERTY(double lineY READ lineY NOTIFY rowsChanged)
    Q_PROPERTY(double rewardsY READ rewardsY NOTIFY rowsChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY shownChanged)
    Q_PROPERTY(QList<int> levels READ levels NOTIFY shownChanged)
    Q_PROPERTY(QList<int> avatars READ avatars NOTIFY shownChanged)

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

    explicit EndGamePanel(QObject* parent = nullptr);

    bool shown() const { return shown_; }
    bool win() const { return win_; }
    bool lose() const { return shown_ && !win_; }
    bool winVfx() const { return winVfx_; }
    QString animation() const { return animation_; }
    QString txtCoinValue() const { return txtCoinValue_; }
    QString txtCupValue() const { return txtCupValue_; }
    int scoreWinner() const { return scoreWinner_; }
    int scoreLoser() const { return scoreLoser_; }
    double myTeamY() const { return myTeamY_; }
    double oppTeamY() const { return oppTeamY_; }
    double lineY() const { return lineY_; }
    double rewardsY() const { return rewardsY_; }
    QStringList names() const;
    QList<int> levels() const;
    QList<int> avatars() const;

    // The rows shown offline (user, teammate, first and second opponent).
    void SetPlayers(const Player& me, const Player& teammate, const Player& opp1, const Player& opp2);

    void Show(bool win, int scoreWinner, int scoreLoser, const QString& myID, const QString& teammateID,
              const QString& opp1ID, const QString& opp2ID);
    Q_INVOKABLE void OnReturnBtn();

    std::function<void(bool win)> playWinLoseSfx;
    std::function<void(const QString& event)> designEvent;

    QString teammateId;
    QString opp1Id;
    QString opp2Id;

signals:
    void shownChanged();
    void rowsChanged();
    void sceneRequested(const QString& scene);

private:
    void MoveRowsForLoss();

    bool shown_ = false;
    bool win_ = false;
    bool winVfx_ = false;
    QString animation_;
    QString txtCoinValue_;
    QString txtCupValue_;
    int scoreWinner_ = 0;
    int scoreLoser_ = 0;
    double myTeamY_ = kWinMyTeamY;
    double oppTeamY_ = kWinOppTeamY;
    double lineY_ = kWinLineY;
    double rewardsY_ = kWinRewardsY;
    Player rows_[4];
};

}  // namespace hokm::client
