#include "client/table/PlayerHud.h"


#include "client/table/CardTweens.h"
#include "client/table/OnlineTableLink.h"
#include "platform/Random.h"
#include "client/shell/Init.h"

namespace hokm::client {

namespace {
constexpr double kBubbleSeconds = 3.0;
}

PlayerHud::PlayerHud(Scheduler& scheduler, bool me, QObject* parent)
    : QObject(parent), isMe(me), scheduler_(scheduler) {}

void PlayerHud::setMarkerCopyOpacity(double v) {
    markerCopyOpacity_ = v;
    emit hakemChanged();
}
void PlayerHud::setMarkerCopyScale(double v) {
    markerCopyScale_ = v;
    emit hakemChanged();
}
void PlayerHud::setMarkerCopyProgress(double v) {
    markerCopyProgress_ = v;
    emit hakemChanged();
}

void PlayerHud::ShowPlayer(const QString& name, int avatar, int level, const QString& coins) {
    nameTxt_ = name;
    avatar_ = avatar;
    levelTxt_ = QString::number(level);
    coinTxt_ = coins;
    emit profileChanged();
}

int PlayerHud::RandomBotCoins() { return UniformRandom::Range(1, 100) * 50; }

void PlayerHud::SetBot(const QString& name) {
    botName = name;
    isBot = true;
    const std::string id = name.toStdString();
    ShowPlayer(QString::fromStdString(Init::GetBotName(id)), Init::GetBotAvatarIndex(id), Init::GetBotLvl(id),
               QString::number(RandomBotCoins()));
}

void PlayerHud::SetProfile(const PlayerProfile& profile) {
    thisProfile = profile;
    isBot = false;
    if (isMe && onlineManager) {
        const PlayerProfile own = onlineManager->OwnProfile();
        ShowPlayer(own.displayName, own.AvatarIndex(), profile.Level(), QString::number(onlineManager->Coins()));
        borTxt_ = QString::number(onlineManager->Bors());
        SetChatButtons(Init::hasChat, Init::hasEmoji);
    } else {
        ShowPlayer(profile.displayName, profile.AvatarIndex(), profile.Level(), profile.Coins());
    }
    vip_ = profile.Vip();
    emit profileChanged();
}

void PlayerHud::UpdateWallet() {
    if (!isMe || !onlineManager) return;
    borTxt_ = QString::number(onlineManager->Bors());
    coinTxt_ = QString::number(onlineManager->Coins());
    emit profileChanged();
}

void PlayerHud::OnBTN_SendFriendReq() {
    if (!onlineManager) return;
    if (isBot) {
        onlineManager->SendFriendReq(botName, true);
    } else {
        onlineManager->SendFriendReq(thisProfile.userId, false);
    }
}

void PlayerHud::OnBTN_Gift(int /*place*/) { emit giftRequested(playerIndex); }

void PlayerHud::SetChatButtons(bool chat, bool emoji) {
    chatBtnVisible_ = isMe && chat;
    emojiBtnVisible_ = isMe && emoji;
    emit profileChanged();
}

void PlayerHud::SetHakemFlag(bool shown) {
    if (hakemFlag_ == shown) return;
    hakemFlag_ = shown;
    emit hakemChanged();
}

void PlayerHud::StopMarkerFlight() {
    for (QAbstractAnimation* anim : findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly)) anim->stop();
    if (markerCopyVisible_) {
        markerCopyVisible_ = false;
        emit hakemChanged();
    }
}

void PlayerHud::ToggleHakem(bool hakem, bool noAnim) {
    // A flight still under way would otherwise show a second marker when it lands.
    StopMarkerFlight();
    SetHakemFlag(false);
    if (!hakem) return;
    if (noAnim) {
        SetHakemFlag(true);
        return;
    }
    markerCopyVisible_ = true;
    markerCopyOpacity_ = 0;
    markerCopyScale_ = kMarkerCopyScale;
    markerCopyProgress_ = 0;
    emit hakemChanged();
    using tweens::Tween;
    tweens::RunSteps(this, {
        {{Tween(this, "markerCopyOpacity", 1.0, kMarkerFadeSeconds)}, {}},
        // Held by a tween to the size it has (Qt times bare pauses on the wall clock).
        {{Tween(this, "markerCopyScale", kMarkerCopyScale, kMarkerHoldSeconds)}, {}},
        {{Tween(this, "markerCopyProgress", 1.0, kMarkerFlySeconds),
          Tween(this, "markerCopyScale", 1.0, kMarkerFlySeconds)},
         [this] {
             markerCopyVisible_ = false;
             SetHakemFlag(true);
             emit hakemChanged();
         }},
    });
}

void PlayerHud::SetTimerFill(double fill) {
    if (timerFill_ == fill) return;
    timerFill_ = fill;
    emit timerChanged();
}

void PlayerHud::SetTimer(bool active, std::function<void()> onFinishTime) {
    timerLoop_.Reset();
    if (!active) {
        timeFinished = true;
        onFinishAction = nullptr;
        SetTimerFill(0);
        return;
    }
    timeFinished = false;
    onFinishAction = std::move(onFinishTime);
    startTime = scheduler_.Now();
    endTime = startTime + duration;
    SetTimerFill(1);
    scheduler_.EveryFrame([this] { TimerFrame(); }, timerLoop_.Watch());
}

void PlayerHud::TimerFrame() {
    if (timeFinished) {
        SetTimerFill(0);
        timerLoop_.Reset();
        return;
    }
    const double now = scheduler_.Now();
    if (now < endTime) {
        SetTimerFill((endTime - now) / duration);
        return;
    }
    timeFinished = true;
    emit timerChanged();
    auto action = std::move(onFinishAction);
    onFinishAction = nullptr;
    if (action) action();
}

void PlayerHud::ShowChatEmoji(bool isChat, const QString& chat, const QString& emoji) {
    if (showingChatEmoji) return;
    showingChatEmoji = true;
    chatVisible_ = isChat;
    chatTxt_ = isChat ? chat : QString();
    emojiVisible_ = !isChat;
    emojiImg_ = isChat ? QString() : emoji;
    emit bubbleChanged();
    bubbleLife_.Reset();
    scheduler_.CallLater(kBubbleSeconds, [this] {
        chatVisible_ = false;
        emojiVisible_ = false;
        showingChatEmoji = false;
        emit bubbleChanged();
    }, bubbleLife_.Watch());
}

}  // namespace hokm::client
