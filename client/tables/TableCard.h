#pragma once
// One public table as the browser shows it: its number and terms, its seated
// count, its options and its host's name, level, avatar and VIP marker.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

struct TableCard {
    Q_GADGET
    QML_VALUE_TYPE(tableCard)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString numTxt MEMBER numTxt)
    Q_PROPERTY(int enterance MEMBER enterance)
    Q_PROPERTY(int reward MEMBER reward)
    Q_PROPERTY(int reqLvl MEMBER reqLvl)
    Q_PROPERTY(int round MEMBER round)
    Q_PROPERTY(int joined MEMBER joined)
    Q_PROPERTY(bool hasBor MEMBER hasBor)
    Q_PROPERTY(bool hasChat MEMBER hasChat)
    Q_PROPERTY(bool hasEmoji MEMBER hasEmoji)
    Q_PROPERTY(QString ownerName MEMBER ownerName)
    Q_PROPERTY(int ownerLvl MEMBER ownerLvl)
    Q_PROPERTY(int ownerAvatar MEMBER ownerAvatar)
    Q_PROPERTY(bool ownerVip MEMBER ownerVip)

public:
    QString ID;
    QString numTxt;
    int enterance = 0;
    int reward = 0;
    int reqLvl = 1;
    int round = 0;
    int joined = 0;
    bool hasBor = false;
    bool hasChat = false;
    bool hasEmoji = false;
    QString ownerName;
    int ownerLvl = 1;
    int ownerAvatar = 0;
    bool ownerVip = false;
    bool operator==(const TableCard&) const = default;
};

}  // namespace hokm::client
