/*
 * Sends method calls to the notification server over the session bus. Available asks
 * asynchronously and suspends its caller, Notify blocks for the reply because it needs the id in
 * it, and Close sends without waiting for an answer.
 */
#include "client/platform/DBusNotificationBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "client/platform/Completion.h"
#include "platform/Log.h"

namespace hokm::client {
namespace {

QDBusMessage Call(const char* method) {
    return QDBusMessage::createMethodCall(DBusNotificationBus::kService, DBusNotificationBus::kPath,
                                          DBusNotificationBus::kService, method);
}

}  // namespace

DBusNotificationBus::DBusNotificationBus(QString appName) : appName_(std::move(appName)) {}

Task<bool> DBusNotificationBus::Available() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) co_return false;
    // Asking for the server's name also starts a server the bus activates on demand.
    Completion<bool> answered;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(Call("GetServerInformation"), kCallTimeoutMs));
    // The lambda's copy of the completion shares its state with the one awaited below, so
    // resolving it resumes this coroutine. The watcher has no parent and is still emitting here,
    // so it frees itself through deleteLater.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [answered, watcher]() mutable {
        answered.Resolve(!watcher->isError());
        watcher->deleteLater();
    });
    const bool available = co_await answered;
    co_return available;
}

std::optional<std::uint32_t> DBusNotificationBus::Notify(const QString& title, const QString& text) {
    QDBusMessage notify = Call("Notify");
    // The order and the D-Bus types are fixed by the Notify signature: a replaced id of 0 asks for
    // a new notification, and -1 leaves the expiry to the server.
    notify << appName_ << quint32(0) << QString() << title << text << QStringList() << QVariantMap() << qint32(-1);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(notify, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        Log::Warning("the desktop notification was not shown: " + reply.errorMessage().toStdString());
        return std::nullopt;
    }
    return reply.arguments().first().toUInt();
}

void DBusNotificationBus::Close(std::uint32_t id) {
    QDBusMessage close = Call("CloseNotification");
    close << quint32(id);
    QDBusConnection::sessionBus().send(close);
}

}  // namespace hokm::client
