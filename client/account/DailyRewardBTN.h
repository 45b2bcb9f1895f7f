#pragma once
// The home page's daily-reward button: once the server clock and the
// wallet are known it tells whether the day can be claimed ("آماده" and the
// attention dot), or counts down, on the server clock, to the time stored
// under "NextWheel" (server milliseconds, set 24 hours after each claim).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class DailyReward;
struct ScreenServices;

class DailyRewardBTN : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the daily-reward button is MenuScreens.dailyRewardBtn")
    Q_PROPERTY(bool dot READ dot NOTIFY dotChanged)
    Q_PROPERTY(QString timerTxt READ timerTxt NOTIFY timerTxtChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
public:
    static constexpr const char* kNextWheelKey = "NextWheel";
    static constexpr std::int64_t kLockMs = 86400000;  // 24 hours
    static constexpr double kSettleSeconds = 1.0;
    static constexpr double kTickSeconds = 1.0;

    DailyRewardBTN(const ScreenServices& services, DailyReward& panel, QObject* parent = nullptr);

    // The readiness check (when the menu opens, and again each time the
    // home page is selected).
    Q_INVOKABLE void ReStart();
    // Stops the check and the countdown (the button is gone).
    void Stop();
    Q_INVOKABLE void OnBTN_OpenPanel();
    // After a claim: the panel closes and the button locks for 24 hours.
    void ReceivedDayReward();
    void CheckTime();

    // Hours, minutes and seconds of a span without padding: "5:3:9".
    static QString CountdownText(std::int64_t remainingMs);

    bool dot() const { return dot_; }
    QString timerTxt() const { return timerTxt_; }
    bool isReady() const { return isReady_; }

signals:
    void dotChanged();
    void timerTxtChanged();
    void isReadyChanged();

private:
    Task<> Check();
    Task<> Countdown();
    std::int64_t Remaining() const;
    void ShowReady(bool withDot);
    void SetDot(bool dot);
    void SetTimerTxt(const QString& text);
    void SetReady(bool ready);

    const ScreenServices& s_;
    DailyReward& panel_;
    hokm::Lifetime lifetime_;
    bool dot_ = false;
    QString timerTxt_;
    bool isReady_ = false;
};

}  // namespace hokm::client
