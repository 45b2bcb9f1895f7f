/*
 * Decides whether the daily reward is ready and otherwise counts down to it. ReStart spawns Check,
 * which waits for the server clock and the wallet, then either shows ready at once or goes through
 * CheckTime to Countdown. Both coroutines run under lifetime_, which ReStart and ReceivedDayReward
 * reset first so that two never write the same text. The lock itself lives in the stored time: a
 * claim rewrites it and each tick reads it again.
 */
#include "client/account/DailyRewardBTN.h"

#include "client/account/DailyReward.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/shell/ScreenServices.h"
#include "platform/Prefs.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

const QString kReady = QStringLiteral("reward.ready");
constexpr std::int64_t kMsPerSecond = 1000;

}  // namespace

DailyRewardBTN::DailyRewardBTN(const ScreenServices& services, DailyReward& panel, QObject* parent)
    : QObject(parent), s_(services), panel_(panel) {
    panel_.SetButton(this);
    if (LocalizationManager* localization = LocalizationManager::instance()) {
        connect(localization, &LocalizationManager::languageChanged, this, [this] {
            // A countdown is digits only, so just the ready text needs translating again.
            if (isReady_) SetTimerTxt(LocalizationManager::Text(kReady));
        });
    }
}

QString DailyRewardBTN::CountdownText(std::int64_t remainingMs) {
    // 18189000 ms is 18189 s: 5 hours, 303 % 60 = 3 minutes and 9 seconds; a part of a second is
    // dropped.
    const std::int64_t seconds = remainingMs / kMsPerSecond;
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60).arg(seconds % 60);
}

void DailyRewardBTN::ReStart() {
    if (!s_.client || s_.client->isOffline()) return;
    lifetime_.Reset();
    s_.scheduler->Spawn(Check(), lifetime_.Watch());
}

void DailyRewardBTN::Stop() { lifetime_.Reset(); }

Task<> DailyRewardBTN::Check() {
    SetDot(false);
    HokmClient& client = *s_.client;
    while (client.serverTicks() <= 0) co_await NextFrame();
    while (!client.walletReady()) co_await NextFrame();
    co_await Wait(kSettleSeconds);
    // A counter below 2 is ready whatever time is stored.
    if (client.myWallet()->dayofreward() < 2) {
        ShowReady(true);
        co_return;
    }
    // With a higher counter and no stored time, a full lock starts from now; otherwise Remaining
    // would fall back to "0" and the day would show as ready.
    if (!s_.prefs->HasKey(kNextWheelKey))
        s_.prefs->SetString(kNextWheelKey, std::to_string(client.serverTicks() + kLockMs));
    CheckTime();
}

std::int64_t DailyRewardBTN::Remaining() const {
    const std::string stored = s_.prefs->GetString(kNextWheelKey, "0");
    std::int64_t next = 0;
    try {
        next = std::stoll(stored);
    } catch (const std::exception&) {
        next = 0;  // an unreadable lock is no lock: the server still decides
    }
    return next - s_.client->serverTicks();
}

void DailyRewardBTN::CheckTime() {
    if (Remaining() > 0) {
        SetReady(false);
        s_.scheduler->Spawn(Countdown(), lifetime_.Watch());
    } else {
        ShowReady(true);
    }
}

Task<> DailyRewardBTN::Countdown() {
    // Taken anew from the server clock on each pass, so late ticks do not add up to an error.
    for (std::int64_t remaining = Remaining(); remaining > 0; remaining = Remaining()) {
        const QString text = CountdownText(remaining);
        SetTimerTxt(text);
        panel_.GetRemTime(text);
        co_await Wait(kTickSeconds);
    }
    SetReady(true);
    SetTimerTxt(LocalizationManager::Text(kReady));
    panel_.GetRemTime(LocalizationManager::Text(kReady));
}

void DailyRewardBTN::ShowReady(bool withDot) {
    SetTimerTxt(LocalizationManager::Text(kReady));
    SetReady(true);
    if (withDot) SetDot(true);
}

void DailyRewardBTN::OnBTN_OpenPanel() {
    if (isReady_) SetDot(false);
    panel_.Show();
    s_.PlayClickSfx();
}

void DailyRewardBTN::ReceivedDayReward() {
    panel_.Hide();
    // Must precede CheckTime, which reads it back.
    s_.prefs->SetString(kNextWheelKey, std::to_string(s_.client->serverTicks() + kLockMs));
    SetReady(false);
    // Ends any countdown still running here; the claim that called this runs under the panel's own
    // lifetime and goes on.
    lifetime_.Reset();
    CheckTime();
}

void DailyRewardBTN::SetDot(bool dot) {
    if (dot_ == dot) return;
    dot_ = dot;
    emit dotChanged();
}

void DailyRewardBTN::SetTimerTxt(const QString& text) {
    if (timerTxt_ == text) return;
    timerTxt_ = text;
    emit timerTxtChanged();
}

void DailyRewardBTN::SetReady(bool ready) {
    if (isReady_ == ready) return;
    isReady_ = ready;
    emit isReadyChanged();
}

}  // namespace hokm::client
