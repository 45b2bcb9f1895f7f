#pragma once
// Where desktop notifications are shown: the session's notification
// server (DBusNotificationBus), or a recording one in tests.

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/Task.h"

namespace hokm::client {

class NotificationBus {
public:
    virtual ~NotificationBus() = default;
    // A notification server answers.
    virtual Task<bool> Available() = 0;
    // Shows a notification; its id, or none when it could not be shown.
    virtual std::optional<std::uint32_t> Notify(const QString& title, const QString& text) = 0;
    virtual void Close(std::uint32_t id) = 0;
};

}  // namespace hokm::client
