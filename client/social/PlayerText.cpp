/*
 * Helpers without state that turn account fields into what the social screens show, and that read
 * and supply UTC times. A time that cannot be read comes back as an empty optional, which the
 * caller must check.
 */
#include "client/social/PlayerText.h"

#include <QTimeZone>

#include "client/server/HokmClient.h"
#include "client/server/ServerClock.h"
#include "client/shell/Init.h"

namespace hokm::client {

PlayerProfile PlayerText::ProfileOf(const ApiUser& user) {
    return {QString::fromStdString(user.id), QString::fromStdString(user.display_name),
            QString::fromStdString(user.avatar_url)};
}

bool PlayerText::IsPhoneUsername(const QString& username) {
    return username.size() == 11 && username.startsWith(QLatin1String("09"));
}

QString PlayerText::ShownId(const QString& username) {
    return IsPhoneUsername(username) ? Init::PhoneToString(username) : username;
}

std::optional<QDateTime> PlayerText::ParseUtc(const std::string& text) {
    // Date and time apart, so that no local clock change can shift the reading.
    const QString t = QString::fromStdString(text);
    // The date fills characters 0 to 9, the T is at 10, the time fills 11 to 18 and the Z is at
    // 19. Fractions of a second or an offset such as "+00:00" change the length and are refused.
    if (t.size() != 20 || t[10] != QLatin1Char('T') || t[19] != QLatin1Char('Z')) return std::nullopt;
    const QDate date = QDate::fromString(t.left(10), QLatin1String("yyyy-MM-dd"));
    const QTime time = QTime::fromString(t.mid(11, 8), QLatin1String("HH:mm:ss"));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

QDateTime PlayerText::NowUtc(const HokmClient* client) {
    // A null client or a clock not yet known falls back to the device's time.
    if (client && client->serverClock().known()) return client->serverUtcTime();
    return QDateTime::currentDateTimeUtc();
}

}  // namespace hokm::client
