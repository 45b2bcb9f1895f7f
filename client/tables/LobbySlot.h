#pragma once
// One of the lobby's four slots: empty ("..." and the empty avatar) or a
// seated player's display name, avatar and VIP marker, and whether it is
// the player's own slot.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

struct LobbySlot {
    Q_GADGET
    QML_VALUE_TYPE(lobbySlot)
    Q_PROPERTY(bool filled MEMBER filled)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(int avatar MEMBER avatar)
    Q_PROPERTY(bool vip MEMBER vip)
    Q_PROPERTY(bool isMe MEMBER isMe)

public:
    bool filled = false;
    QString displayName = QStringLiteral("...");
    int avatar = 0;
    bool vip = false;
    bool isMe = false;
    bool operator==(const LobbySlot&) const = default;
};

}  // namespace hokm::client
