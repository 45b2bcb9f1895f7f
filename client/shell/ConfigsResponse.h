#pragma once
// The server configuration (the answer of read_config): the menu's feature
// switches, the minimum build version (9999: server maintenance), the
// stake table as text and the in-game gifts' prices in coins by gift id.
// Absent keys keep false, 0 and empty.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/JsonFields.h"

namespace hokm::client {

struct ConfigsResponse {
    Q_GADGET
    QML_VALUE_TYPE(configsResponse)
    Q_PROPERTY(bool online MEMBER online)
    Q_PROPERTY(bool public_table MEMBER public_table)
    Q_PROPERTY(bool private_table MEMBER private_table)
    Q_PROPERTY(bool chat MEMBER chat)
    Q_PROPERTY(bool table_vip MEMBER table_vip)
    Q_PROPERTY(int forceVer MEMBER forceVer)
    Q_PROPERTY(QString table_configs READ tableConfigsText)
public:
    // forceVer's value for server maintenance.
    static constexpr std::int32_t kMaintenance = 9999;

    bool online = false;
    bool public_table = false;
    bool private_table = false;
    bool chat = false;
    bool table_vip = false;
    std::int32_t forceVer = 0;
    std::string table_configs;
    std::vector<std::int32_t> gift_prices;

    QString tableConfigsText() const { return QString::fromStdString(table_configs); }
    bool operator==(const ConfigsResponse&) const = default;
};

void FromJson(const protocol::Json& j, ConfigsResponse& r);

}  // namespace hokm::client
