#pragma once
// The reminder service: when it starts it asks for the right to notify and,
// granted, replaces every reminder with one for the same local time the
// next day ("Velmora" and the text of the key kText).

#include <QDateTime>
#include <functional>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class LocalNotifications;

class NotificationsManager {
public:
    static constexpr const char* kTitle = "Velmora";
    static constexpr const char* kText = "reminder.text";  // a key in the language tables

    // now: the device's local time (none: the system's).
    NotificationsManager(hokm::Scheduler& scheduler, LocalNotifications& notifications,
                         std::function<QDateTime()> now = {});

    // Initialises the channel, asks for permission and, granted, moves the reminder.
    void Start();
    // Cancels every reminder and schedules one a day from now.
    void SetDailyNotif();
    void CancelAll();

private:
    Task<> Run();

    hokm::Scheduler& scheduler_;
    LocalNotifications& notifications_;
    std::function<QDateTime()> now_;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
