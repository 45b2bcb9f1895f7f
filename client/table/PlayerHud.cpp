/*
 * Holds what one seat's panel displays; the setters emit a change signal only when Assign returns
 * true. A seat is filled through ShowPlayer, either directly or by SetBot and SetProfile, which
 * record the identity first because the friend button depends on it. The hakem marker and the turn
 * ring are animations that write this object's own properties by name, and each is kept so that
 * the next start can stop it. The online link should be set before SetProfile, or the user's own
 * panel falls back to the passed profile.
 */
#include "client/table/PlayerHud.h"

#include "client/shell/Init.h"
#include "client/table/Assign.h"
#include "client/table/CardTweens.h"
#include "client/table/OnlineTableLink.h"
#include "client/table/TableLayout.h"
#include "platform/Random.h"

namespace hokm::client {

// The position indexes kHudCentres directly, so it must be a valid screen position; PlayerPanels
// passes 0 to 3. It is fixed for the panel's life, while the seat shown there can change.
PlayerHud::PlayerHud(Scheduler& scheduler, int position, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      isMe_(position == 0),
      centre_(layout::kHudCentres[position]),
      markerPosition_(layout::kHudCentres[position] + layout::kMarkerOffset) {}

void PlayerHud::setMarkerCopyOpacity(double v) {
    if (Assign(markerCopyOpacity_, v)) emit markerCopyOpacityChanged();
}
void PlayerHud::setMarkerCopyScale(double v) {
    if (Assign(markerCopyScale_, v)) emit markerCopyScaleChanged();
}
void PlayerHud::setMarkerCopyProgress(double v) {
    if (Assign(markerCopyProgress_, v)) emit markerCopyProgressChanged();
}
void PlayerHud::setTimerFill(double fill) {
    if (Assign(timerFill_, fill)) emit timerFillChanged();
}
void PlayerHud::setPlayerIndex(int place) {
    if (Assign(playerIndex_, place)) emit playerIndexChanged();
}
void PlayerHud::SetIsBot(bool bot) {
    if (Assign(isBot_, bot)) emit isBotChanged();
}
void PlayerHud::SetBor(const QString& bors) {
    if (Assign(borTxt_, bors)) emit borTxtChanged();
}
void PlayerHud::SetCoins(const QString& coins) {
    if (Assign(coinTxt_, coins)) emit coinTxtChanged();
}
void PlayerHud::SetVip(bool vip) {
    if (Assign(vip_, vip)) emit vipChanged();
}

void PlayerHud::SetConnectionState(ConnectionState state) {
    if (Assign(connectionState_, state)) emit connectionStateChanged();
}

void PlayerHud::ShowPlayer(const QString& name, int avatar, int level, const QString& coins) {
    if (Assign(nameTxt_, name)) emit nameTxtChanged();
    if (Assign(avatar_, avatar)) emit avatarChanged();
    if (Assign(levelTxt_, QString::number(level))) emit levelTxtChanged();
    SetCoins(coins);
}

// The upper bound is exclusive: draws run from 1 to 99, so 1 gives 50 and 99 gives 4950.
int PlayerHud::RandomBotCoins() { return UniformRandom::Range(1, 100) * 50; }

// The stored profile is left as it was, so after a person is replaced by a bot it still holds that
// person's id. The bot flag is therefore set before the friend button is refreshed. Each call
// draws a new coin amount.
void PlayerHud::SetBot(const QString& name) {
    botName_ = name;
    SetIsBot(true);
    RefreshFriendBtn();
    const std::string id = name.toStdString();
    ShowPlayer(QString::fromStdString(Init::GetBotName(id)), Init::GetBotAvatarIndex(id), Init::GetBotLvl(id),
               QString::number(RandomBotCoins()));
}

void PlayerHud::SetProfile(const PlayerProfile& profile) {
    thisProfile_ = profile;
    SetIsBot(false);
    // The user's own panel takes name and avatar from the account and the balances from the
    // wallet, but the level, like the VIP mark below, still comes from the passed profile.
    if (isMe_ && onlineManager_) {
        const PlayerProfile own = onlineManager_->OwnProfile();
        ShowPlayer(own.displayName, own.AvatarIndex(), profile.Level(), QString::number(onlineManager_->Coins()));
        SetBor(QString::number(onlineManager_->Bors()));
        SetChatButtons(Init::hasChat, Init::hasEmoji);
    } else {
        ShowPlayer(profile.displayName, profile.AvatarIndex(), profile.Level(), profile.Coins());
    }
    SetVip(profile.Vip());
    // Must come after the profile and bot flag are stored, as it reads both.
    RefreshFriendBtn();
}

void PlayerHud::UpdateWallet() {
    // Does nothing on other players' panels or offline, where there is no wallet to read.
    if (!isMe_ || !onlineManager_) return;
    SetBor(QString::number(onlineManager_->Bors()));
    SetCoins(QString::number(onlineManager_->Coins()));
}

void PlayerHud::OnBTN_SendFriendReq() {
    if (!friendBtnVisible_) return;
    if (isBot_) {
        onlineManager_->SendFriendReq(botName_, true);
    } else {
        onlineManager_->SendFriendReq(thisProfile_.userId, false);
    }
    // Asks the link again, so the button goes away once the request counts as sent.
    RefreshFriendBtn();
}

void PlayerHud::RefreshFriendBtn() {
    // Computer players keep their bot identity and are not offered.
    const QString& id = thisProfile_.userId;
    // The link is tested first because the last two conditions call through it. An empty id means
    // no profile has been given yet.
    const bool shown = onlineManager_ && !isMe_ && !isBot_ && !id.isEmpty() && !onlineManager_->HaveSentFriendReq(id) &&
                       !onlineManager_->AlreadyFriends(id);
    if (Assign(friendBtnVisible_, shown)) emit friendBtnVisibleChanged();
}

// The argument is ignored; the place sent is the one last given to setPlayerIndex, or 0 if none
// was.
void PlayerHud::OnBTN_Gift(int /*place*/) { emit giftRequested(playerIndex_); }

void PlayerHud::SetChatButtons(bool chat, bool emoji) {
    // On other players' panels both buttons stay hidden whatever is passed.
    if (Assign(chatBtnVisible_, isMe_ && chat)) emit chatBtnVisibleChanged();
    if (Assign(emojiBtnVisible_, isMe_ && emoji)) emit emojiBtnVisibleChanged();
}

void PlayerHud::SetHakemFlag(bool shown) {
    if (Assign(hakemFlag_, shown)) emit hakemFlagChanged();
}

void PlayerHud::SetMarkerCopyVisible(bool visible) {
    if (Assign(markerCopyVisible_, visible)) emit markerCopyVisibleChanged();
}

void PlayerHud::StopMarkerFlight() {
    // The pointer reads null once the animation object is gone, so a finished flight is not
    // touched.
    if (markerFlight_) markerFlight_->stop();
    SetMarkerCopyVisible(false);
}

// Clears both the marker and its flying copy first, so a repeated call restarts from nothing. With
// hakem false it ends there and noAnim has no effect.
void PlayerHud::ToggleHakem(bool hakem, bool noAnim) {
    // A flight still under way would otherwise show a second marker when it lands.
    StopMarkerFlight();
    SetHakemFlag(false);
    if (!hakem) return;
    if (noAnim) {
        SetHakemFlag(true);
        return;
    }
    // The copy gets its starting values while still hidden, so it does not appear at the place or
    // size where the last flight ended.
    setMarkerCopyOpacity(0);
    setMarkerCopyScale(kMarkerCopyScale);
    setMarkerCopyProgress(0);
    SetMarkerCopyVisible(true);
    using tweens::Tween;
    // The copy fades in, holds, then flies while shrinking from 5.3 to 1: 0.3 + 1.0 + 0.7 = 2
    // seconds. The real marker appears only as the copy is hidden at the end.
    markerFlight_ = tweens::RunSteps(this, {
        {{Tween(this, "markerCopyOpacity", 1.0, kMarkerFadeSeconds)}, {}},
        {{tweens::Hold(this, "markerCopyScale", kMarkerHoldSeconds)}, {}},
        {{Tween(this, "markerCopyProgress", 1.0, kMarkerFlySeconds),
          Tween(this, "markerCopyScale", 1.0, kMarkerFlySeconds)},
         [this] {
             SetMarkerCopyVisible(false);
             SetHakemFlag(true);
         }},
    });
}

void PlayerHud::SetTimeFinished(bool finished) {
    if (Assign(timeFinished_, finished)) emit timerRunningChanged();
}

void PlayerHud::SetTimer(bool active, std::function<void()> onFinishTime) {
    // Stopping a ring early does not emit finished, so the old turn's action does not run; it is
    // replaced or cleared below.
    if (turnTimer_) turnTimer_->stop();
    if (!active) {
        SetTimeFinished(true);
        onFinishAction_ = nullptr;
        setTimerFill(0);
        return;
    }
    onFinishAction_ = std::move(onFinishTime);
    SetTimeFinished(false);
    setTimerFill(1);
    QAbstractAnimation* ring = tweens::Tween(this, "timerFill", 0.0, kTurnSeconds, QEasingCurve::Linear);
    // Connected before the start so that the end of the ring cannot be missed.
    connect(ring, &QAbstractAnimation::finished, this, &PlayerHud::TimeUp);
    turnTimer_ = ring;
    tweens::Start(ring);
}

void PlayerHud::TimeUp() {
    SetTimeFinished(true);
    // The action is moved out before it is called, so it may start a new timer from inside without
    // its new action being wiped, and it cannot run twice.
    auto action = std::exchange(onFinishAction_, nullptr);
    if (action) action();
}

void PlayerHud::SetBubble(bool chat, const QString& text, bool emoji, const QString& picture) {
    // Contents change before visibility, so a bubble that opens does not first show the previous
    // text or picture.
    if (Assign(chatTxt_, text)) emit chatTxtChanged();
    if (Assign(emojiImg_, picture)) emit emojiImgChanged();
    if (Assign(chatVisible_, chat)) emit chatVisibleChanged();
    if (Assign(emojiVisible_, emoji)) emit emojiVisibleChanged();
}

void PlayerHud::ShowChatEmoji(bool isChat, const QString& chat, const QString& emoji) {
    // A message arriving while a bubble is up is dropped, not queued.
    if (showingChatEmoji_) return;
    showingChatEmoji_ = true;
    SetBubble(isChat, isChat ? chat : QString(), !isChat, isChat ? QString() : emoji);
    bubbleLife_.Reset();
    scheduler_.CallLater(kBubbleSeconds, [this] {
        // Only the visibility flags are cleared; the text and picture keep their values until the
        // next bubble.
        SetBubble(false, chatTxt_, false, emojiImg_);
        showingChatEmoji_ = false;
    }, bubbleLife_.Watch());
}

}  // namespace hokm::client
