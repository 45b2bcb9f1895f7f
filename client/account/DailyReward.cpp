/*
 * Lays out the reward days and runs the claim as a coroutine. Layout turns the wallet's counter
 * into currentDay_ and hands each item its reward; a press comes back from the item through
 * OnBTN_GetReward, which spawns Claim for currentDay_. Claim pays first, then has the server's day
 * updated, and last tells the button, which hides the panel and starts the next countdown.
 * Readiness is not kept here but asked of the button, so without SetButton no day can be claimed.
 */
#include "client/account/DailyReward.h"

#include <algorithm>

#include "client/account/DailyRewardBTN.h"
#include "client/account/WalletService.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/ScreenServices.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

const QString kWait = QStringLiteral("reward.wait");
const QString kCardToProfile = QStringLiteral("reward.cardToProfile");
constexpr const char* kRewardDesign = "1";

}  // namespace

DailyReward::DailyReward(const ScreenServices& services, QObject* parent)
    : QObject(parent), s_(services), dailyRewards_(RewardItem::DailyRewards()) {
    for (int day = 0; day < static_cast<int>(dailyRewards_.size()); ++day) items_.append(new DailyRewardItem(day, this));
}

int DailyReward::RewardDayOf(int dayofreward, int listLength) {
    if (listLength <= 0 || dayofreward < 2) return 0;
    // With a list of 7, counter 2 gives day 1 and counter 7 gives 6, while counter 8 gives 7 % 7 =
    // 0, the first day again.
    return (dayofreward - 1) % listLength;
}

void DailyReward::Show() {
    // Runs even when the panel is already open, so a repeated Show refreshes the days.
    Layout();
    if (shown_) return;
    shown_ = true;
    emit shownChanged();
}

void DailyReward::Close() {
    Hide();
    s_.PlayCloseSfx();
}

void DailyReward::Hide() {
    if (!shown_) return;
    shown_ = false;
    emit shownChanged();
}

void DailyReward::Layout() {
    const int dayofreward = s_.client ? s_.client->myWallet()->dayofreward() : 0;
    const int day = RewardDayOf(dayofreward, static_cast<int>(dailyRewards_.size()));
    if (currentDay_ != day) {
        currentDay_ = day;
        emit currentDayChanged();
    }
    const bool ready = mainBtn && mainBtn->isReady();
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        items_[i]->Set(dailyRewards_[static_cast<std::size_t>(i)], i, currentDay_, ready, this);
}

void DailyReward::GetRemTime(const QString& remTime) {
    // onGoingItem is null until the first Layout, so earlier ticks are dropped; once the day is
    // ready its claim text is left alone.
    if (onGoingItem && !(mainBtn && mainBtn->isReady())) onGoingItem->SetTimeTxt(remTime);
}

void DailyReward::OnBTN_GetReward(int day) {
    // Asked again here because an item's enabled state dates from the last Layout.
    if (!mainBtn || !mainBtn->isReady()) {
        s_.ShowNotif(LocalizationManager::Text(kWait));
        return;
    }
    Log::Info("OnBTN_GetReward " + std::to_string(day));
    if (!s_.client) return;
    s_.scheduler->Spawn(Claim(dailyRewards_[static_cast<std::size_t>(currentDay_)]), lifetime_.Watch());
}

Task<> DailyReward::Claim(RewardItem entry) {
    HokmClient& client = *s_.client;
    s_.ShowHideLoading(true);
    try {
        bool paidNow = false;
        if (entry.currency == Currency::card) {
            QStringList cards = s_.init ? s_.init->myCards() : QStringList();
            cards.append(kRewardDesign);
            std::vector<std::string> owned;
            for (const QString& card : cards) owned.push_back(card.toStdString());
            Task<std::vector<std::string>> saving = client.SaveCards(std::move(owned));
            const std::vector<std::string> stored = co_await saving;
            QStringList kept;
            for (const std::string& card : stored) kept.append(QString::fromStdString(card));
            if (s_.init) s_.init->SetMyCards(kept);
            // The design counts as paid only if the list SaveCards returned holds it.
            paidNow = kept.contains(kRewardDesign);
            if (paidNow) s_.ShowMessage(LocalizationManager::Text(kCardToProfile));
        } else {
            // An entry of 50 coins sends (50, 0, 0) and one of 50 diamonds (0, 50, 0); another
            // currency sends zeros.
            const int coins = entry.currency == Currency::coin ? entry.amount : 0;
            const int bors = entry.currency == Currency::gem ? entry.amount : 0;
            // An accepted update reaches the menu, which shows the balance growing.
            Task<Wallet> update = client.Wallet_Update(coins, bors, 0);
            const Wallet wallet = co_await update;
            paidNow = wallet.success;
        }
        Task<int> dayUpdate = client.Wallet_AfterGetDailyReward();
        const int day = co_await dayUpdate;
        client.myWallet()->setDayofreward(day);
        // The server pays a due day the client could not take itself, and
        // refuses a day not due: the server's wallet is then the one to show.
        if (!paidNow || day == WalletService::kDailyRewardRefused) {
            Task<std::optional<Wallet>> read = client.GetWallet();
            co_await read;
        }
    } catch (const std::exception& e) {
        // A throw from any of the awaits ends here: the button is not told, so no new lock is
        // stored.
        Log::Info(std::string("the daily reward could not be claimed: ") + e.what());
        s_.ShowHideLoading(false);
        co_return;
    }
    s_.ShowHideLoading(false);
    // Reached without payment too: a refused day also starts the lock.
    if (mainBtn) mainBtn->ReceivedDayReward();
}

}  // namespace hokm::client
