/*
 * Turns one day's reward and its place relative to the day to claim into the texts, icon and
 * background QML shows. Set computes the whole look from its arguments, SetTimeTxt then replaces
 * only the state text as the countdown runs, and OnClick passes the press to the panel. Each write
 * to a shown property goes through Change, so an unchanged one stays silent.
 */
#include "client/account/DailyRewardItem.h"

#include "client/account/DailyReward.h"
#include "client/localization/LocalizationManager.h"

namespace hokm::client {
namespace {

const QString kClaim = QStringLiteral("reward.claim");
const QString kReceived = QStringLiteral("reward.received");
const QString kCardName = QStringLiteral("reward.westernCards");

QString IconOf(Currency currency) {
    switch (currency) {
    case Currency::gem: return QStringLiteral("gem");
    case Currency::card: return QStringLiteral("cards");
    case Currency::xp: return QStringLiteral("xp");
    case Currency::coin: break;
    }
    // Coins, and any value outside the enum, end here.
    return QStringLiteral("coin");
}

}  // namespace

DailyRewardItem::DailyRewardItem(int day, QObject* parent) : QObject(parent), _day(day) {}

template <class T>
void DailyRewardItem::Change(T& field, const T& value, void (DailyRewardItem::*changed)()) {
    if (field == value) return;
    field = value;
    emit(this->*changed)();
}

void DailyRewardItem::Set(const RewardItem& item, int day, int rewardDay, bool isReady, DailyReward* panel) {
    panel_ = panel;
    Change(dayTxt_, LocalizationManager::Text(QStringLiteral("reward.day")).arg(day + 1),
           &DailyRewardItem::dayTxtChanged);
    const bool card = item.currency == Currency::card;
    Change(amountTxt_, card ? LocalizationManager::Text(kCardName) : QString::number(item.amount),
           &DailyRewardItem::amountTxtChanged);
    Change(amountFontSize_, card ? kCardFontSize : kAmountFontSize, &DailyRewardItem::amountFontSizeChanged);
    Change(icon_, IconOf(item.currency), &DailyRewardItem::iconChanged);
    // Text and press are cleared first, so the branches below set only what differs; a ready day
    // laid out again therefore signals its text twice.
    Change(stateTxt_, QString(), &DailyRewardItem::stateTxtChanged);
    Change(interactable_, false, &DailyRewardItem::interactableChanged);
    Change(current_, day == rewardDay, &DailyRewardItem::currentChanged);
    // With rewardDay 2, days 0 and 1 are received, day 2 is ready or waiting, and later days are
    // not ready.
    if (day == rewardDay) {
        // The panel must not be null for the current day.
        panel->onGoingItem = this;
        if (isReady) {
            Change(background_, Ready, &DailyRewardItem::backgroundChanged);
            Change(stateTxt_, LocalizationManager::Text(kClaim), &DailyRewardItem::stateTxtChanged);
            Change(interactable_, true, &DailyRewardItem::interactableChanged);
        } else {
            Change(background_, NotReady, &DailyRewardItem::backgroundChanged);
        }
    } else if (day > rewardDay) {
        Change(background_, NotReady, &DailyRewardItem::backgroundChanged);
    } else {
        Change(background_, Received, &DailyRewardItem::backgroundChanged);
        Change(stateTxt_, LocalizationManager::Text(kReceived), &DailyRewardItem::stateTxtChanged);
    }
}

void DailyRewardItem::SetTimeTxt(const QString& time) { Change(stateTxt_, time, &DailyRewardItem::stateTxtChanged); }

void DailyRewardItem::OnClick() {
    if (!interactable_ || !panel_) return;
    panel_->OnBTN_GetReward(_day);
    // Shown without waiting for the claim's outcome; the item is also disabled, so a second press
    // does nothing until Set lays it out again.
    Change(stateTxt_, LocalizationManager::Text(kReceived), &DailyRewardItem::stateTxtChanged);
    Change(interactable_, false, &DailyRewardItem::interactableChanged);
    Change(background_, Received, &DailyRewardItem::backgroundChanged);
}

}  // namespace hokm::client
