/*
 * Turns a raw chat message into the texts of one line. Set extracts the message text, stops at the
 * placeholder, then fills in the sender and the age. Both helpers accept malformed input and fall
 * back to an empty text or to "now".
 */
#include "client/social/ChatItem.h"

#include <nlohmann/json.hpp>

#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/social/PlayerText.h"

namespace hokm::client {

ChatItem::ChatItem(bool mine, QObject* parent) : QObject(parent), mine_(mine) {}

QString ChatItem::MsgOf(const std::string& content) {
    // With exceptions switched off, malformed JSON yields a discarded value, which is not an
    // object and so ends as an empty text.
    const nlohmann::json j = nlohmann::json::parse(content, nullptr, false);
    if (!j.is_object()) return {};
    const auto msg = j.find("msg");
    if (msg == j.end() || !msg->is_string()) return {};
    return QString::fromStdString(msg->get<std::string>());
}

QString ChatItem::AgeText(const QDateTime& created, const QDateTime& now) {
    // An unreadable date counts as 0 seconds, and a date ahead of now gives a negative number;
    // both end at "now". Division drops the remainder: 7300 seconds show as 2 hours.
    const qint64 seconds = created.isValid() ? created.secsTo(now) : 0;
    if (seconds >= 24 * 3600) return LocalizationManager::Text(QStringLiteral("chat.daysAgo")).arg(seconds / (24 * 3600));
    if (seconds >= 3600) return LocalizationManager::Text(QStringLiteral("chat.hoursAgo")).arg(seconds / 3600);
    if (seconds >= 60) return LocalizationManager::Text(QStringLiteral("chat.minutesAgo")).arg(seconds / 60);
    return LocalizationManager::Text(QStringLiteral("chat.now"));
}

bool ChatItem::Set(const std::string& content, const ApiUser* profile, const std::string& date, const QDateTime& now) {
    chatTxt_ = MsgOf(content);
    if (chatTxt_ == QLatin1String(HokmClient::kChatPlaceholder)) return false;
    if (profile && !mine_) {
        const PlayerProfile player = PlayerText::ProfileOf(*profile);
        nameTxt_ = player.displayName;
        avatar_ = player.AvatarIndex();
    }
    timeTxt_ = AgeText(QDateTime::fromString(QString::fromStdString(date), Qt::ISODate), now);
    return true;
}

}  // namespace hokm::client
