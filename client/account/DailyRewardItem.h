#pragma once
// One day of the reward panel: its day, what it gives (coins, diamonds or
// the card design), its state text and background (ready, not ready,
// received) and whether pressing it claims the reward.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "client/account/RewardItem.h"

namespace hokm::client {

class DailyReward;

class DailyRewardItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the reward panel's days are DailyReward.items")
    Q_PROPERTY(int day READ day CONSTANT)
    Q_PROPERTY(QString dayTxt READ dayTxt NOTIFY dayTxtChanged)
    Q_PROPERTY(QString amountTxt READ amountTxt NOTIFY amountTxtChanged)
    Q_PROPERTY(int amountFontSize READ amountFontSize NOTIFY amountFontSizeChanged)
    Q_PROPERTY(QString stateTxt READ stateTxt NOTIFY stateTxtChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(Background background READ background NOTIFY backgroundChanged)
    Q_PROPERTY(bool interactable READ interactable NOTIFY interactableChanged)
    // The day to claim.
    Q_PROPERTY(bool current READ current NOTIFY currentChanged)
public:
    enum Background { NotReady = 0, Ready = 1, Received = 2 };
    Q_ENUM(Background)

    static constexpr int kAmountFontSize = 56;
    static constexpr int kCardFontSize = 47;

    DailyRewardItem(int day, QObject* parent = nullptr);

    // Lays the day out against the day to claim (rewardDay) and whether it
    // may be claimed now; the current day becomes the panel's onGoingItem.
    void Set(const RewardItem& item, int day, int rewardDay, bool isReady, DailyReward* panel);
    // The countdown of the current day while it is not ready.
    void SetTimeTxt(const QString& time);
    // The enabled item pressed: claims the day, shows it received.
    Q_INVOKABLE void OnClick();

    int day() const { return _day; }
    QString dayTxt() const { return dayTxt_; }
    QString amountTxt() const { return amountTxt_; }
    int amountFontSize() const { return amountFontSize_; }
    QString stateTxt() const { return stateTxt_; }
    QString icon() const { return icon_; }
    Background background() const { return background_; }
    bool interactable() const { return interactable_; }
    bool current() const { return current_; }

signals:
    void dayTxtChanged();
    void amountTxtChanged();
    void amountFontSizeChanged();
    void stateTxtChanged();
    void iconChanged();
    void backgroundChanged();
    void interactableChanged();
    void currentChanged();

private:
    template <class T>
    void Change(T& field, const T& value, void (DailyRewardItem::*changed)());

    const int _day;
    DailyReward* panel_ = nullptr;
    QString dayTxt_;
    QString amountTxt_;
    int amountFontSize_ = kAmountFontSize;
    QString stateTxt_;
    QString icon_ = "coin";
    Background background_ = NotReady;
    bool interactable_ = false;
    bool current_ = false;
};

}  // namespace hokm::client
