#pragma once
// The daily-reward panel: one item per day of the list, the day to claim
// from the wallet's day counter, and the claim itself (the day's coins or
// diamonds through the wallet, or the card design through the owned
// designs, then the server's day update), after which the button locks
// for 24 hours.

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "client/account/DailyRewardItem.h"
#include "client/account/RewardItem.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class DailyRewardBTN;
struct ScreenServices;

class DailyReward : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the reward panel is MenuScreens.dailyReward")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QQmlListProperty<hokm::client::DailyRewardItem> items READ items CONSTANT)
    Q_PROPERTY(int currentDay READ currentDay NOTIFY currentDayChanged)
public:
    DailyReward(const ScreenServices& services, QObject* parent = nullptr);

    void SetButton(DailyRewardBTN* button) { mainBtn = button; }

    // Lays the days out (each time it opens) and shows the panel.
    void Show();
    Q_INVOKABLE void Close();
    void Hide();
    // Claims the day to claim; the day pressed is only logged.
    Q_INVOKABLE void OnBTN_GetReward(int day);
    // The countdown on the current day's item while it is not ready.
    void GetRemTime(const QString& remTime);

    // The day to claim for a day counter: 0 below 2, else counter - 1; past
    // the list's end the list starts over, as on the server.
    static int RewardDayOf(int dayofreward, int listLength);

    bool shown() const { return shown_; }
    QQmlListProperty<DailyRewardItem> items() { return QQmlListProperty<DailyRewardItem>(this, &items_); }
    const QList<DailyRewardItem*>& itemList() const { return items_; }
    int currentDay() const { return currentDay_; }
    const std::vector<RewardItem>& dailyRewards() const { return dailyRewards_; }

    DailyRewardItem* onGoingItem = nullptr;

signals:
    void shownChanged();
    void currentDayChanged();

private:
    void Layout();
    Task<> Claim(RewardItem entry);

    const ScreenServices& s_;
    std::vector<RewardItem> dailyRewards_;
    QList<DailyRewardItem*> items_;
    DailyRewardBTN* mainBtn = nullptr;
    hokm::Lifetime lifetime_;
    bool shown_ = false;
    int currentDay_ = 0;
};

}  // namespace hokm::client
