/*
 * Fills and shows the end-of-game panel. Show publishes the result and the starting layout, then
 * finishes at once when offline; online it spawns Settle, which fetches the profiles, fills the
 * player rows, reports the result to the wallet and only then finishes. Displayed values go
 * through Assign, whose result decides whether the change signal is emitted. The stored player ids
 * feed the friend buttons, which are worked out again after each request.
 */
#include "client/table/EndGamePanel.h"

#include "client/server/Background.h"
#include "client/shell/Init.h"
#include "client/table/Assign.h"
#include "client/table/OnlineTableLink.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

namespace {
// The prefix alone decides, and the case matters: "ai_7" is a bot, "AI_7" is not.
bool IsBot(const QString& id) { return id.startsWith("ai_"); }
}  // namespace

EndGamePanel::EndGamePanel(hokm::Scheduler& scheduler, std::function<void(bool)> playWinLoseSfx,
                           std::function<void(const QString&)> designEvent, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      playWinLoseSfx_(std::move(playWinLoseSfx)),
      designEvent_(std::move(designEvent)) {}

void EndGamePanel::SetPlayers(const Player& me, const Player& teammate, const Player& opp1, const Player& opp2) {
    if (Assign(names_, QStringList{me.name, teammate.name, opp1.name, opp2.name})) emit namesChanged();
    if (Assign(levels_, QList<int>{me.level, teammate.level, opp1.level, opp2.level})) emit levelsChanged();
    if (Assign(avatars_, QList<int>{me.avatar, teammate.avatar, opp1.avatar, opp2.avatar})) emit avatarsChanged();
}

void EndGamePanel::Show(bool won, int scoreWinner, int scoreLoser, const QString& /*myID*/,
                        const QString& teammateID, const QString& opp1ID, const QString& opp2ID) {
    // Both are needed, because Settle and RowOf use the link without checking it again.
    const bool online = Init::isOnline && onlineManager_;
    // Cleared before the coin text is built from it, so an offline game shows 0.
    if (!online) Init::reward = 0;
    if (Assign(txtCoinValue_, QString::number(Init::reward))) emit txtCoinValueChanged();
    if (Assign(txtCupValue_, "+" + QString::number(Init::cupReward))) emit txtCupValueChanged();
    if (Assign(win_, won)) emit winChanged();
    if (Assign(scoreWinner_, scoreWinner)) emit scoreWinnerChanged();
    if (Assign(scoreLoser_, scoreLoser)) emit scoreLoserChanged();
    // Stored before RefreshFriendBtns, which reads these ids to decide which buttons to show.
    teammateId_ = teammateID;
    opp1Id_ = opp1ID;
    opp2Id_ = opp2ID;
    // Both results start from the winning layout; a loss moves the rows on from it, online only
    // after the profiles have arrived.
    MoveRows(kWinMyTeamY, kWinOppTeamY, kWinLineY, kWinRewardsY);
    RefreshFriendBtns();
    if (Assign(shown_, true)) emit shownChanged();
    if (online) {
        // Settle reads the ids by position, so their order must stay teammate, first opponent,
        // second opponent.
        scheduler_.Spawn(Settle(won, {teammateID, opp1ID, opp2ID}), lifetime_.Watch());
        return;
    }
    if (won) {
        ShowWinEffect();
    } else {
        MoveRowsForLoss();
    }
    Finish(won);
}

EndGamePanel::Player EndGamePanel::RowOf(const QString& id) const {
    if (IsBot(id)) {
        const std::string bot = id.toStdString();
        return {QString::fromStdString(Init::GetBotName(bot)), Init::GetBotLvl(bot), Init::GetBotAvatarIndex(bot)};
    }
    // Only the cache is read, so the profiles must have been fetched before a person's row is
    // built.
    const std::optional<PlayerProfile> profile = onlineManager_->CachedProfile(id);
    // A person without a cached profile is shown by id, at level 1 and with avatar 0.
    if (!profile) return {id, 1, 0};
    return {profile->displayName, profile->Level(), profile->AvatarIndex()};
}

Task<> EndGamePanel::Settle(bool won, QStringList ids) {
    OnlineTableLink& link = *onlineManager_;
    try {
        // Bots are left out of the request, since RowOf gets their name, level and avatar from
        // Init.
        QStringList people;
        for (const QString& id : ids)
            if (!IsBot(id)) people << id;
        Task<> fetch = link.GetProfiles(people);
        co_await fetch;
    } catch (const std::exception& e) {
        Log::Warning(std::string("end of game: the players' profiles could not be read: ") + e.what());
        // When the fetch fails, the panel stays as Show left it: no player rows are filled,
        // nothing is settled and Finish does not run.
        co_return;
    }
    const PlayerProfile me = link.OwnProfile();
    SetPlayers({me.displayName, me.Level(), me.AvatarIndex()}, RowOf(ids[0]), RowOf(ids[1]), RowOf(ids[2]));
    if (won) {
        try {
            // A win is awaited, so the counters, the effect and the sound follow only once the
            // wallet call has succeeded.
            Task<> settle = link.Wallet_EndGame(Init::reward, Init::xpReward, Init::cupReward);
            co_await settle;
        } catch (const std::exception& e) {
            Log::Warning(std::string("end of game: the win could not be settled: ") + e.what());
            // Leaves before the win is counted; the player rows filled above stay.
            co_return;
        }
        link.SetAfterGameWin();
        // The -1 takes back the loss counted when the game started.
        link.UpdateWinLoseTroghy(1, -1, Init::cupReward);
        ShowWinEffect();
    } else {
        // A loss is not awaited: the rows move and Finish runs without knowing how the call went.
        StartWithoutWaiting(scheduler_, link.Wallet_EndGame(0, Init::xpRewardLoser, Init::cupRewardLoser),
                            "settling the lost game", lifetime_.Watch());
        MoveRowsForLoss();
    }
    // After a win this means the wallet call succeeded, after a loss only that it was started.
    settled_ = true;
    Finish(won);
}

void EndGamePanel::ShowWinEffect() {
    if (Assign(winVfx_, true)) emit winVfxChanged();
}

void EndGamePanel::MoveRowsForLoss() { MoveRows(kLossMyTeamY, kLossOppTeamY, kLossLineY, kLossRewardsY); }

void EndGamePanel::Finish(bool won) {
    // Either callback may be empty. A win at table 2 sends the event "Game:End:2:win".
    if (playWinLoseSfx_) playWinLoseSfx_(won);
    if (designEvent_) designEvent_("Game:End:" + QString::number(Init::table) + (won ? ":win" : ":lose"));
}

void EndGamePanel::MoveRows(double myTeam, double oppTeam, double line, double rewards) {
    if (Assign(myTeamY_, myTeam)) emit myTeamYChanged();
    if (Assign(oppTeamY_, oppTeam)) emit oppTeamYChanged();
    if (Assign(lineY_, line)) emit lineYChanged();
    if (Assign(rewardsY_, rewards)) emit rewardsYChanged();
}

bool EndGamePanel::CanAskFriend(const QString& id) const {
    // Computer players keep their bot identity and are not offered.
    return Init::isOnline && onlineManager_ && !id.isEmpty() && !IsBot(id) && !onlineManager_->HaveSentFriendReq(id) &&
           !onlineManager_->AlreadyFriends(id);
}

void EndGamePanel::RefreshFriendBtns() {
    // The order is teammate, first opponent, second opponent, matching button numbers 1, 2 and 3
    // in OnBTN_AddFriend.
    const std::array<bool, 3> shown{CanAskFriend(teammateId_), CanAskFriend(opp1Id_), CanAskFriend(opp2Id_)};
    if (Assign(addFriendBtns_, shown)) emit addFriendBtnsChanged();
}

void EndGamePanel::OnBTN_AddFriend(int id) {
    // Any number other than 2 or 3 selects the teammate.
    const QString& player = id == 3 ? opp2Id_ : id == 2 ? opp1Id_ : teammateId_;
    // Asked again at the click, because the answer may have changed since the buttons were last
    // refreshed. Bots are refused here, so the flag passed below is false.
    if (!CanAskFriend(player)) return;
    onlineManager_->SendFriendReq(player, IsBot(player));
    RefreshFriendBtns();
}

void EndGamePanel::OnReturnBtn() { emit sceneRequested("Menu"); }

}  // namespace hokm::client
