/*
 * Runs one coroutine that prepares the notification channel, asks for permission and sets a single
 * reminder. Without permission it ends before touching any notification already scheduled or
 * shown.
 */
#include "client/shell/NotificationsManager.h"

#include "client/localization/LocalizationManager.h"
#include "client/platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

NotificationsManager::NotificationsManager(hokm::Scheduler& scheduler, LocalNotifications& notifications,
                                           std::function<QDateTime()> now)
    : scheduler_(scheduler), notifications_(notifications), now_(std::move(now)) {}

void NotificationsManager::Start() { scheduler_.Spawn(Run(), lifetime_.Watch()); }

Task<> NotificationsManager::Run() {
    notifications_.Initialize({"default", "Notifications", "Main notifications"});
    bool granted = false;
    // A request that throws leaves granted false, so it is logged and then treated as a denial.
    try {
        Task<bool> asking = notifications_.RequestPermission();
        granted = co_await asking;
    } catch (const std::exception& e) {
        Log::Info(std::string("the notification permission could not be asked: ") + e.what());
    }
    Log::Info(std::string("Permission result: ") + (granted ? "granted" : "denied"));
    if (!granted) co_return;
    CancelAll();
    SetDailyNotif();
}

void NotificationsManager::CancelAll() {
    notifications_.CancelAllScheduled();
    notifications_.CancelAllShown();
}

void NotificationsManager::SetDailyNotif() {
    // Clearing first keeps repeated calls from piling up reminders.
    CancelAll();
    const QDateTime now = now_ ? now_() : QDateTime::currentDateTime();
    // addDays moves the calendar day and keeps the local clock time: called at 21:30, it schedules
    // for 21:30 tomorrow, even across a daylight-saving change.
    notifications_.Schedule(QString::fromUtf8(kTitle), LocalizationManager::Text(QString::fromLatin1(kText)),
                            now.addDays(1));
}

}  // namespace hokm::client
