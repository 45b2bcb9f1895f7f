#include "client/table/EndGamePanel.h"

#include "client/shell/Init.h"
#include "client/table/Assign.h"

namespace hokm::client {

EndGamePanel::EndGamePanel(std::function<void(bool)> playWinLoseSfx, std::function<void(const QString&)> designEvent,
                           QObject* parent)
    : QObject(parent), playWinLoseSfx_(std::move(playWinLoseSfx)), designEvent_(std::move(designEvent)) {}

void EndGamePanel::SetPlayers(const Player& me, const Player& teammate, const Player& opp1, const Player& opp2) {
    if (Assign(names_, QStringList{me.name, teammate.name, opp1.name, opp2.name})) emit namesChanged();
    if (Assign(levels_, QList<int>{me.level, teammate.level, opp1.level, opp2.level})) emit levelsChanged();
    if (Assign(avatars_, QList<int>{me.avatar, teammate.avatar, opp1.avatar, opp2.avatar})) emit avatarsChanged();
}

void EndGamePanel::Show(bool won, int scoreWinner, int scoreLoser, const QString& /*myID*/,
                        const QString& teammateID, const QString& opp1ID, const QString& opp2ID) {
    if (!Init::isOnline) Init::reward = 0;
    if (Assign(txtCoinValue_, QString::number(Init::reward))) emit txtCoinValueChanged();
    if (Assign(txtCupValue_, "+" + QString::number(Init::cupReward))) emit txtCupValueChanged();
    if (Assign(win_, won)) emit winChanged();
    if (Assign(scoreWinner_, scoreWinner)) emit scoreWinnerChanged();
    if (Assign(scoreLoser_, scoreLoser)) emit scoreLoserChanged();
    teammateId_ = teammateID;
    opp1Id_ = opp1ID;
    opp2Id_ = opp2ID;
    if (Assign(shown_, true)) emit shownChanged();
    if (Assign(winVfx_, won)) emit winVfxChanged();
    if (won) {
        MoveRows(kWinMyTeamY, kWinOppTeamY, kWinLineY, kWinRewardsY);
    } else {
        MoveRows(kLossMyTeamY, kLossOppTeamY, kLossLineY, kLossRewardsY);
    }
    if (playWinLoseSfx_) playWinLoseSfx_(won);
    if (designEvent_) designEvent_("Game:End:" + QString::number(Init::table) + (won ? ":win" : ":lose"));
}

void EndGamePanel::MoveRows(double myTeam, double oppTeam, double line, double rewards) {
    if (Assign(myTeamY_, myTeam)) emit myTeamYChanged();
    if (Assign(oppTeamY_, oppTeam)) emit oppTeamYChanged();
    if (Assign(lineY_, line)) emit lineYChanged();
    if (Assign(rewardsY_, rewards)) emit rewardsYChanged();
}

void EndGamePanel::OnReturnBtn() { emit sceneRequested("Menu"); }

}  // namespace hokm::client
