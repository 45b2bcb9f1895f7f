#pragma once
// Local notifications on the desktop: a scheduled notification is kept in a
// small file (so a later run can cancel it) and shown on the desktop's
// notification server once its local time has come while the game runs;
// shown notifications are remembered until they are cancelled.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/platform/LocalNotifications.h"
#include "client/platform/NotificationBus.h"

class QTimer;

namespace hokm::client {

class DesktopNotifications : public LocalNotifications {
public:
    // How often a due notification is looked for.
    static constexpr int kCheckMs = 30000;

    struct Scheduled {
        QString title;
        QString text;
        QDateTime fireAt;
    };

    // storePath: the file of scheduled and shown notifications; now: the
    // local time (none: the system's).
    DesktopNotifications(std::unique_ptr<NotificationBus> bus, QString storePath,
                         std::function<QDateTime()> now = {});
    ~DesktopNotifications() override;

    void Initialize(const Channel& channel) override;
    Task<bool> RequestPermission() override;
    void CancelAllScheduled() override;
    void CancelAllShown() override;
    void Schedule(const QString& title, const QString& text, const QDateTime& fireAt) override;

    // Shows the scheduled notifications whose time has come.
    void ShowDue();

    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    const std::vector<std::uint32_t>& shown() const { return shown_; }
    // reminders.json in the app's data folder.
    static QString DefaultPath();

private:
    void Load();
    void Save() const;
    QDateTime Now() const;

    std::unique_ptr<NotificationBus> bus_;
    QString storePath_;
    std::function<QDateTime()> now_;
    Channel channel_;
    std::vector<Scheduled> scheduled_;
    std::vector<std::uint32_t> shown_;
    std::unique_ptr<QTimer> checkTimer_;
};

}  // namespace hokm::client
