#pragma once
// One row of the stake selector: the stake's game length, entry fee,
// reward, the trophies and xp of a win, and the level a player needs to
// choose it (locked below it).

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

struct StakeItem {
    Q_GADGET
    QML_VALUE_TYPE(stakeItem)
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int round MEMBER round)
    Q_PROPERTY(int enterance MEMBER enterance)
    Q_PROPERTY(int reward MEMBER reward)
    Q_PROPERTY(int cupReward MEMBER cupReward)
    Q_PROPERTY(int xpReward MEMBER xpReward)
    Q_PROPERTY(int reqLevel MEMBER reqLevel)
    Q_PROPERTY(bool locked MEMBER locked)

public:
    int id = 0;  // the stake row, 0 to 3
    int round = 0;
    int enterance = 0;
    int reward = 0;
    int cupReward = 0;
    int xpReward = 0;
    int reqLevel = 1;
    bool locked = false;
    bool operator==(const StakeItem&) const = default;
};

}  // namespace hokm::client
