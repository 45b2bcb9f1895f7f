#pragma once
// The device's local notifications: a channel to post on, the user's
// permission, notifications scheduled for a local time, and cancelling
// every scheduled and shown one. The desktop build fills it with desktop
// notifications (DesktopNotifications); an Android build with its
// notification manager.

#include <QDateTime>
#include <QString>

#include "platform/Task.h"

namespace hokm::client {

class LocalNotifications {
public:
    struct Channel {
        QString id;
        QString name;
        QString description;
    };

    virtual ~LocalNotifications() = default;
    virtual void Initialize(const Channel& channel) = 0;
    // Asks for the right to notify and waits for the answer.
    virtual Task<bool> RequestPermission() = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllShown() = 0;
    // One notification, not repeating, at that local time.
    virtual void Schedule(const QString& title, const QString& text, const QDateTime& fireAt) = 0;
};

}  // namespace hokm::client
