#include "client/table/EndGamePanel.h"

#include "client/shell/Init.h"

namespace hokm::client {

EndGamePanel::EndGamePanel(QObject* parent) : QObject(parent) {}

QStringList EndGamePanel::names() const { return {rows_[0].name, rows_[1].name, rows_[2].name, rows_[3].name}; }
QList<int> EndGamePanel::levels() const { return {rows_[0].level, rows_[1].level, rows_[2].level, rows_[3].level}; }
QList<int> EndGamePanel::avatars() const {
    return {rows_[0].avatar, rows_[1].avatar, rows_[2].avatar, rows_[3].avatar};
}

void EndGamePanel::SetPlayers(const Player& me, const Player& teammate, const Player& opp1, const Player& opp2) {
    rows_[0] = me;
    rows_[1] = teammate;
    rows_[2] = opp1;
    rows_[3] = opp2;
    emit shownChanged();
}

void EndGamePanel::Show(bool won, int scoreWinner, int scoreLoser, const QString& /*myID*/,
                        const QString& teammateID, const QString& opp1ID, const QString& opp2ID) {
    if (!Init::isOnline) Init::reward = 0;
    txtCoinValue_ = QString::number(Init::reward);
    txtCupValue_ = "+" + QString::number(Init::cupReward);
    win_ = won;
    scoreWinner_ = scoreWinner;
    scoreLoser_ = scoreLoser;
    animation_ = won ? "win" : "lose";
    teammateId = teammateID;
    opp1Id = opp1ID;
    opp2Id = opp2ID;
    shown_ = true;
    winVfx_ = won;
    emit shownChanged();
    if (!won) MoveRowsForLoss();
    if (playWinLoseSfx) playWinLoseSfx(won);
    if (designEvent) designEvent("Game:End:" + QString::number(Init::table) + (won ? ":win" : ":lose"));
}

void EndGamePanel::MoveRowsForLoss() {
    myTeamY_ = kLossMyTeamY;
    oppTeamY_ = kLossOppTeamY;
    lineY_ = kLossLineY;
    rewardsY_ = kLossRewardsY;
    emit rowsChanged();
}

void EndGamePanel::OnReturnBtn() { emit sceneRequested("Menu"); }

}  // namespace hokm::client
