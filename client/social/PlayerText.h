#pragma once
// How other players are written on the social screens: the shown ID (the
// player code for a verified mobile number, otherwise the user name), the
// server's exact time form, "now" on the server's clock, and the
// account's packed record.

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>

#include "client/platform/GameServerTypes.h"
#include "client/table/PlayerProfile.h"

namespace hokm::client {

class HokmClient;

class PlayerText {
public:
    // The account's display name and packed record.
    static PlayerProfile ProfileOf(const ApiUser& user);
    // A user name of 11 characters beginning "09" shows as its player code.
    static QString ShownId(const QString& username);
    static bool IsPhoneUsername(const QString& username);
    // The text read with the exact pattern yyyy-MM-ddTHH:mm:ssZ as a UTC
    // time; none when it does not match.
    static std::optional<QDateTime> ParseUtc(const std::string& text);
    // The server's clock once it is known, else the device's UTC time.
    static QDateTime NowUtc(const HokmClient* client);
};

}  // namespace hokm::client
