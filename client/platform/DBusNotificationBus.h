#pragma once
// Desktop notifications through the freedesktop notification server on the
// session's D-Bus (org.freedesktop.Notifications).

#include <QString>

#include "client/platform/NotificationBus.h"

namespace hokm::client {

class DBusNotificationBus : public NotificationBus {
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr int kCallTimeoutMs = 3000;

    explicit DBusNotificationBus(QString appName);

    Task<bool> Available() override;
    std::optional<std::uint32_t> Notify(const QString& title, const QString& text) override;
    void Close(std::uint32_t id) override;

private:
    QString appName_;
};

}  // namespace hokm::client
